// The native two-file audio recording, device listing and recording paths, each one command.
import { errorText } from "../../lib/errorText";
import { preciseFileStamp } from "../../lib/format";
import { invoke } from "../../lib/native";
import type {
  AudioDevice,
  CommandName,
  Commands,
  RecordingSettings,
  StopRecordingResult,
} from "../../lib/native/commands";
import { config } from "../../lib/settings";

export type {
  AudioDevice,
  RecordingSettings,
  StopRecordingResult,
} from "../../lib/native/commands";

export type StopAndUploadRequest = Commands["stop_and_upload_system_audio_recording"]["args"];

export type AudioSource = "system-default" | "microphone" | "speakers" | "both";

// PulseAudio calls the capture of what the desktop plays "Monitor of <sink>".
const SYSTEM_KEYWORDS = [
  "stereo mix",
  "vb-audio",
  "blackhole",
  "what u hear",
  "loopback",
  "soundflower",
  "teams audio",
  "multi-output",
  "aggregate device",
  "monitor of",
];
const MICROPHONE_KEYWORDS = ["microphone", "mic"];

const DEFAULT_SETTINGS: RecordingSettings = { sample_rate: 44100, channels: 2, format: "wav" };

export function isSystemAudioDevice(device: AudioDevice): boolean {
  const name = device.name.toLowerCase();
  return SYSTEM_KEYWORDS.some((k) => name.includes(k));
}

/** The system's default input as the core's listing marks it, if it does. */
export function defaultInput(devices: readonly AudioDevice[]): AudioDevice | undefined {
  return devices.find((device) => device.isDefault);
}

/**
 * The devices the card offers by name as the microphone, in the core's order: a device that
 * carries the computer's sound is recorded as the loopback anyway, so it is never offered (the
 * sound server's own word decides for monitors, which it names in its language; the names catch
 * the rest), and the default input is the card's default entry already.
 */
export function microphoneChoices(devices: readonly AudioDevice[]): AudioDevice[] {
  return devices.filter(
    (device) => !device.isMonitor && !device.isDefault && !isSystemAudioDevice(device),
  );
}

/** Same name at the same place; two absent devices (the default input) are the same too. */
export function sameDevice(a: AudioDevice | undefined, b: AudioDevice | undefined): boolean {
  return a?.index === b?.index && a?.name === b?.name;
}

export function isMicrophoneDevice(device: AudioDevice): boolean {
  const name = device.name.toLowerCase();
  return !isSystemAudioDevice(device) && MICROPHONE_KEYWORDS.some((k) => name.includes(k));
}

/**
 * Wraps a failed command: "<text> <native text>" (or `text` alone when `withNativeText` is
 * false), logged with the same words.
 */
async function call<K extends CommandName>(
  text: string,
  cmd: K,
  args: Commands[K]["args"],
  withNativeText = true,
): Promise<Commands[K]["result"]> {
  try {
    return await invoke(cmd, args);
  } catch (error) {
    console.error(text, error);
    const message = withNativeText ? `${text} ${errorText(error, "")}`.trimEnd() : text;
    throw new Error(message, { cause: error });
  }
}

/** As `call`, with a fixed message that does not carry the native text. */
const callFixed = <K extends CommandName>(text: string, cmd: K, args: Commands[K]["args"]) =>
  call(text, cmd, args, false);

export const AudioRecordingService = {
  getAudioDevices: () => callFixed("Failed to get audio devices", "get_audio_devices", {}),

  findSystemAudioDevice: () =>
    callFixed("Failed to find system audio device", "find_system_audio_device", {}),

  async startRecording(
    outputPath: string,
    settings: RecordingSettings = DEFAULT_SETTINGS,
  ): Promise<void> {
    await call("Failed to start recording:", "start_system_audio_recording", {
      outputPath,
      settings,
    });
  },

  async stopAndUploadRecording(request: StopAndUploadRequest): Promise<StopRecordingResult> {
    if (!request.storageApiBaseUrl?.trim()) {
      console.warn("[stopAndUploadRecording] storageApiBaseUrl is missing");
      throw new Error("storageApiBaseUrl is required");
    }
    return call(
      "Failed to stop and upload recording:",
      "stop_and_upload_system_audio_recording",
      request,
    );
  },

  async stopRecording(
    flags: { allowSummarize?: boolean; allowUploadToStorage?: boolean } = {},
  ): Promise<StopRecordingResult> {
    try {
      return await AudioRecordingService.stopAndUploadRecording({
        storageApiBaseUrl: config().STORAGE_API_BASE_URL,
        summarizeApiBaseUrl: config().SUMMARY_API_BASE_URL,
        allowSummarize: flags.allowSummarize ?? false,
        allowUploadToStorage: flags.allowUploadToStorage ?? false,
      });
    } catch (error) {
      console.error("Failed to stop recording:", error);
      throw new Error(`Failed to stop recording: ${errorText(error, "")}`, { cause: error });
    }
  },

  async pauseRecording(): Promise<void> {
    await call("Failed to pause recording:", "pause_system_audio_recording", {});
  },

  async resumeRecording(): Promise<void> {
    await call("Failed to resume recording:", "resume_system_audio_recording", {});
  },

  /** Whether the core's audio recorder runs: the truth the page follows after a failure or a reload. */
  async isRecording(): Promise<boolean> {
    return (await invoke("is_system_audio_recording", {})) === true;
  },

  async generateRecordingFilename(format: string): Promise<string> {
    try {
      return await invoke("generate_recording_filename", { format });
    } catch {
      return `recording-${preciseFileStamp()}.${format.toLowerCase()}`;
    }
  },

  getDefaultRecordingsDirectory: () =>
    callFixed("Failed to get default recordings directory", "get_default_recordings_directory", {}),

  prepareRecordingPath: (path: string) =>
    call("Failed to prepare recording path:", "prepare_recording_path", { path }),

  async getDefaultRecordingPath(format: string): Promise<string> {
    try {
      return await invoke("get_default_recording_path", { format });
    } catch {
      const dir = await AudioRecordingService.getDefaultRecordingsDirectory();
      const name = await AudioRecordingService.generateRecordingFilename(format);
      return AudioRecordingService.prepareRecordingPath(`${dir}/${name}`);
    }
  },

  async clearDeviceCache(): Promise<void> {
    await call("Failed to clear device cache:", "clear_audio_device_cache", {});
  },

  async resetRecordingCounters(): Promise<void> {
    try {
      await invoke("reset_recording_counters", {});
    } catch (error) {
      console.error("Failed to reset recording counters:", error);
    }
  },

  async setPreferredAudioDevice(name: string): Promise<void> {
    await call("Failed to set preferred audio device:", "set_preferred_audio_device", { name });
  },

  async checkVirtualAudioDevices(): Promise<{
    devices: AudioDevice[];
    recommendedDevice: AudioDevice | null;
  }> {
    try {
      const devices = await AudioRecordingService.getAudioDevices();
      const recommendedDevice = await AudioRecordingService.findSystemAudioDevice();
      return { devices, recommendedDevice };
    } catch (error) {
      console.error("Failed to check virtual audio devices:", error);
      return { devices: [], recommendedDevice: null };
    }
  },

  getDeviceForAudioSource(
    devices: AudioDevice[],
    source: string,
    recommended: AudioDevice | null,
  ): AudioDevice | null {
    switch (source) {
      case "microphone":
        return devices.find(isMicrophoneDevice) ?? recommended;
      case "speakers":
      case "both":
        return devices.find(isSystemAudioDevice) ?? recommended;
      default:
        return recommended;
    }
  },
};

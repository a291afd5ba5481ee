// The screen recorded by the core (X11 grab with the desktop's sound and the microphone),
// for a web view whose own recorder gives no video. The flow after it is the web recorder's:
// the same file names, the core's combine-and-upload and its "summarize-status" events.
import { errorText } from "../../lib/errorText";
import { fileStamp } from "../../lib/format";
import { invoke } from "../../lib/native";
import {
  AudioRecordingService,
  isSystemAudioDevice,
  type AudioDevice,
} from "./audioRecordingService";
import { coreRecordsScreen } from "./coreScreen";
import { combineAndUpload, PAUSE_UNSUPPORTED, type ScreenStopResult } from "./webScreenRecorder";

/**
 * Where the picked device stands in the core's listing now: devices plugged in or out since the
 * card listed them move the others. A device that is gone is recorded as the default microphone.
 */
async function currentIndex(picked: AudioDevice): Promise<number | undefined> {
  // The system sound is recorded anyway; a device that carries it is no microphone.
  if (isSystemAudioDevice(picked)) return undefined;
  let devices: AudioDevice[];
  try {
    devices = await AudioRecordingService.getAudioDevices();
  } catch {
    devices = [];
  }
  const found =
    devices.find((d) => d.index === picked.index && d.name === picked.name) ??
    devices.find((d) => d.name === picked.name);
  if (!found) console.warn(MICROPHONE_GONE, picked.name);
  return found?.index;
}

export const MICROPHONE_GONE =
  "[recording] the picked microphone is not connected; recording the default one:";

class CoreScreenRecorder {
  private running = false;

  get isRecording(): boolean {
    return this.running;
  }

  /** Whether the core records the screen now (after a page reload, for one). */
  async queryRunning(): Promise<boolean> {
    this.running = await coreRecordsScreen();
    return this.running;
  }

  /** Records the screen, the system sound and `microphone` (the card's choice; else the default). */
  async startRecording(microphone?: AudioDevice): Promise<void> {
    if (this.running) throw new Error("Recording is already in progress");
    const dir = await AudioRecordingService.getDefaultRecordingsDirectory();
    const outputPath = await AudioRecordingService.prepareRecordingPath(
      `${dir}/recording-${fileStamp()}.mp4`,
    );
    const index = microphone ? await currentIndex(microphone) : undefined;
    await invoke(
      "start_native_screen_audio_recording",
      index === undefined ? { outputPath } : { outputPath, options: { audio_device_index: index } },
    );
    this.running = true;
  }

  // The core's screen recorder has no pause.
  async pauseRecording(): Promise<void> {
    throw new Error(PAUSE_UNSUPPORTED);
  }

  async resumeRecording(): Promise<void> {
    throw new Error(PAUSE_UNSUPPORTED);
  }

  async stopRecording(): Promise<ScreenStopResult> {
    let recordedPath: string;
    try {
      recordedPath = await invoke("stop_native_screen_audio_recording", {});
    } catch (error) {
      this.running = await coreRecordsScreen().catch(() => false);
      throw new Error(`Failed to save video recording: ${errorText(error, "")}`, { cause: error });
    }
    this.running = false;
    return combineAndUpload(recordedPath);
  }
}

export const NativeScreenRecorder = new CoreScreenRecorder();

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
import {
  prepareCaptionSession,
  setCaptionSource,
  startCaptionTap,
  stopCaptionTap,
  type CaptionSource,
} from "../captions";
import { coreRecordsScreen } from "./coreScreen";
import { openMicrophone, openSystemSound, stopTracks } from "./soundSources";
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

/**
 * The tap's own sound while the core records the screen: the picked microphone and the desktop's
 * sound mixed in an audio context of the page (the core's recording is not reachable from here).
 */
export async function openCaptionSound(
  preferredLabel: string | null,
): Promise<{ source: CaptionSource; release: () => void } | null> {
  if (typeof AudioContext === "undefined") return null;
  let mic: MediaStream | null = null;
  try {
    mic = await openMicrophone(preferredLabel);
  } catch (error) {
    console.warn("[CaptionTap] Microphone not available for captions:", error);
  }
  const system = await openSystemSound();
  const streams = [mic, system].filter(
    (s): s is MediaStream => s !== null && s.getAudioTracks().length > 0,
  );
  const release = () => [mic, system].forEach(stopTracks);
  if (streams.length === 0) {
    release();
    return null;
  }
  try {
    const context = new AudioContext();
    const mixNode = context.createGain();
    for (const stream of streams) context.createMediaStreamSource(stream).connect(mixNode);
    return {
      source: { context, mixNode },
      release: () => {
        release();
        void context.close().catch(() => {});
      },
    };
  } catch (error) {
    console.warn("[CaptionTap] No audio graph for captions:", error);
    release();
    return null;
  }
}

class CoreScreenRecorder {
  private running = false;
  private captionSound: { release: () => void } | null = null;

  get isRecording(): boolean {
    return this.running;
  }

  /** Whether the core records the screen now (after a page reload, for one). */
  async queryRunning(): Promise<boolean> {
    this.running = await coreRecordsScreen();
    return this.running;
  }

  /**
   * Records the screen, the system sound and `microphone` (the card's choice; else the default).
   * `captions`: open the caption tap (a paid speech session) only when live captions are on.
   */
  async startRecording(
    microphone?: AudioDevice,
    options: { captions?: boolean } = {},
  ): Promise<void> {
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
    prepareCaptionSession();
    if (options.captions === true) await this.openCaptions(microphone);
  }

  private async openCaptions(microphone: AudioDevice | undefined): Promise<void> {
    const label = microphone && !isSystemAudioDevice(microphone) ? microphone.name : null;
    const sound = await openCaptionSound(label);
    if (!sound) {
      console.warn("[CaptionTap] No sound to caption: neither microphone nor system sound opened");
      return;
    }
    // The recording may have been stopped while the devices opened.
    if (!this.running) return sound.release();
    this.captionSound = sound;
    setCaptionSource(sound.source);
    await startCaptionTap();
  }

  private async closeCaptions(): Promise<void> {
    await stopCaptionTap();
    setCaptionSource(null);
    this.captionSound?.release();
    this.captionSound = null;
  }

  // The core's screen recorder has no pause.
  async pauseRecording(): Promise<void> {
    throw new Error(PAUSE_UNSUPPORTED);
  }

  async resumeRecording(): Promise<void> {
    throw new Error(PAUSE_UNSUPPORTED);
  }

  async stopRecording(): Promise<ScreenStopResult> {
    await this.closeCaptions();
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

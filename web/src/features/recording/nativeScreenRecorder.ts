// The screen recorded by the core (X11 grab with the desktop's sound and the microphone),
// for a web view whose own recorder gives no video. The flow after it is the web recorder's:
// the same file names, the core's combine-and-upload and its "summarize-status" events.
import { errorText } from "../../lib/errorText";
import { invoke } from "../../lib/native";
import { config } from "../../lib/settings";
import { AudioRecordingService } from "./audioRecordingService";
import { coreRecordsScreen } from "./screenRecorders";
import { fileStamp, PAUSE_UNSUPPORTED, type ScreenStopResult } from "./webScreenRecorder";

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

  async startRecording(): Promise<void> {
    if (this.running) throw new Error("Recording is already in progress");
    const dir = await AudioRecordingService.getDefaultRecordingsDirectory();
    const outputPath = await AudioRecordingService.prepareRecordingPath(
      `${dir}/recording-${fileStamp()}.mp4`,
    );
    await invoke("start_native_screen_audio_recording", { outputPath });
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
    try {
      return await invoke("combine_audio_video_and_upload", {
        videoPath: recordedPath,
        audioPath: recordedPath,
        outputFilename: `combined-recording-${fileStamp()}.mp4`,
        storageApiBaseUrl: config().STORAGE_API_BASE_URL,
        summarizeApiBaseUrl: config().SUMMARY_API_BASE_URL,
      });
    } catch (error) {
      const combineError = `Failed to combine audio/video: ${errorText(error, "")}`;
      console.error(combineError);
      return { localFilePath: recordedPath, isSummarizing: false, combineError };
    }
  }
}

export const NativeScreenRecorder = new CoreScreenRecorder();

// The screen (or window) the user picks, recorded inside the web view together with the
// microphone and the desktop's sound, mixed in one audio graph, in one-second slices that go to
// the core's chunked save while recording; at stop the core combines the file into an MP4 and
// uploads it.
import { dispatchToast } from "../../components/ui/toast";
import { translate } from "../../i18n";
import { errorText } from "../../lib/errorText";
import { fileStamp } from "../../lib/format";
import { invoke } from "../../lib/native";
import type { CombineUploadResult } from "../../lib/native/commands";
import { config } from "../../lib/settings";
import {
  prepareCaptionSession,
  saveCaptionTranscript,
  setCaptionSource,
  startCaptionTap,
  stopCaptionTap,
} from "../captions";
import { ChunkSave } from "./chunkSave";
import { openMicrophone, openSystemSound, stopTracks } from "./soundSources";

export interface ScreenStopResult extends CombineUploadResult {
  /** The combine failed: the recording is kept as recorded and nothing was uploaded. */
  combineError?: string;
}

/** Told when a recording ends without a stop from the interface (sharing ended, recorder error). */
export type EndedListener = (outcome: { result?: ScreenStopResult; error?: Error }) => void;

export const MIC_SILENCE_THRESHOLD = 0.005;
const SILENCE_CHECK_MS = 8000;
const VIDEO_BITS = 2_500_000;
const AUDIO_BITS = 128_000;
const TIME_SLICE_MS = 1000;
const PREFERRED_TYPE = "video/webm";
const TYPE_CANDIDATES = [
  "video/webm;codecs=vp9,opus",
  "video/webm;codecs=vp8,opus",
  "video/webm",
  "video/mp4",
  "video/mp4;codecs=h264,aac",
];

export const NO_DISPLAY_SOURCE = "NO_DISPLAY_SOURCE";
/** The recorder cannot pause (no pause in the web view's recorder, or the core records). */
export const PAUSE_UNSUPPORTED = "Pause/resume functionality is not supported by this browser";

export function chooseContainerType(isSupported: (type: string) => boolean): string {
  if (isSupported(PREFERRED_TYPE)) return PREFERRED_TYPE;
  return TYPE_CANDIDATES.find(isSupported) ?? PREFERRED_TYPE;
}

/** The file extension of what the recorder actually writes. */
export function extensionForType(type: string): "mp4" | "webm" {
  return /mp4/i.test(type) ? "mp4" : "webm";
}

/**
 * The recorded file made into the combined MP4 by the core, which uploads it; when that fails,
 * the recording stays as recorded and nothing is uploaded. What the live captions gathered is
 * written beside whichever file is kept.
 */
export async function combineAndUpload(recordedPath: string): Promise<ScreenStopResult> {
  const result = await combine(recordedPath);
  await saveCaptionTranscript(result.localFilePath).catch((error: unknown) =>
    console.warn("[LiveTextLogs] save failed:", error),
  );
  return result;
}

async function combine(recordedPath: string): Promise<ScreenStopResult> {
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

function toast(
  titleKey:
    | "media_recorder_mic_unavailable_title"
    | "media_recorder_mic_switch_failed_title"
    | "media_recorder_mic_silent_title",
  descriptionKey:
    | "media_recorder_mic_unavailable_description"
    | "media_recorder_mic_switch_failed_description"
    | "media_recorder_mic_silent_description",
) {
  dispatchToast({
    title: translate(titleKey),
    description: translate(descriptionKey),
    type: "warning",
    duration: 8000,
  });
}

class ScreenRecorder {
  private mediaRecorder: MediaRecorder | null = null;
  // Only counted: the slices themselves go to the save as they arrive, none is kept here.
  private slices = 0;
  private stream: MediaStream | null = null;
  private displayStream: MediaStream | null = null;
  private systemSoundStream: MediaStream | null = null;
  private save: ChunkSave | null = null;
  private captionsOn = false;
  private endedListeners = new Set<EndedListener>();
  private stopping = false;
  recordingAudioCtx: AudioContext | null = null;
  recordingDestination: MediaStreamAudioDestinationNode | null = null;
  recordingMixNode: GainNode | null = null;
  preferredMicLabel: string | null = null;
  recordingMicStream: MediaStream | null = null;
  recordingMicSourceNode: MediaStreamAudioSourceNode | null = null;
  micMonitorGeneration = 0;
  state = { isRecording: false, isPaused: false };

  /** The recorder's container type of the running recording, e.g. "video/mp4". */
  get mimeType(): string {
    return this.mediaRecorder?.mimeType ?? "";
  }

  get chunkCount(): number {
    return this.slices;
  }

  onEnded(listener: EndedListener): () => void {
    this.endedListeners.add(listener);
    return () => this.endedListeners.delete(listener);
  }

  setPreferredMicrophoneLabel(label: string | null | undefined): void {
    const trimmed = (label ?? "").trim();
    this.preferredMicLabel = trimmed ? trimmed : null;
  }

  monitorMicrophoneLevel(stream: MediaStream): void {
    const generation = ++this.micMonitorGeneration;
    let ctx: AudioContext | null = null;
    let source: MediaStreamAudioSourceNode | null = null;
    let timer: ReturnType<typeof setInterval> | undefined;
    try {
      ctx = new AudioContext();
      void ctx.resume().catch(() => {});
      const analyser = ctx.createAnalyser();
      analyser.fftSize = 2048;
      source = ctx.createMediaStreamSource(stream);
      source.connect(analyser);
      const samples = new Float32Array(2048);
      const began = Date.now();
      let loudest = 0;
      const end = () => {
        if (timer !== undefined) clearInterval(timer);
        source?.disconnect();
        void ctx?.close().catch(() => {});
      };
      const reading = () => {
        if (this.micMonitorGeneration !== generation) return end();
        analyser.getFloatTimeDomainData(samples);
        let sum = 0;
        for (const s of samples) sum += s * s;
        loudest = Math.max(loudest, Math.sqrt(sum / samples.length));
        if (Date.now() - began >= SILENCE_CHECK_MS) {
          end();
          if (loudest < MIC_SILENCE_THRESHOLD)
            toast("media_recorder_mic_silent_title", "media_recorder_mic_silent_description");
        }
      };
      reading();
      timer = setInterval(reading, 1000);
    } catch (error) {
      console.error("Failed to monitor microphone level:", error);
      if (timer !== undefined) clearInterval(timer);
      source?.disconnect();
      void ctx?.close().catch(() => {});
    }
  }

  /** `captions`: open the caption tap (a paid speech session) only when live captions are on. */
  async startRecording(options: { captions?: boolean } = {}): Promise<void> {
    if (this.state.isRecording || this.mediaRecorder)
      throw new Error("Recording is already in progress");
    this.captionsOn = options.captions === true;
    try {
      if (!navigator.mediaDevices?.getDisplayMedia) throw new Error(NO_DISPLAY_SOURCE);
      try {
        this.displayStream = await navigator.mediaDevices.getDisplayMedia({
          video: { width: 1920, height: 1080, frameRate: 30 },
          audio: true,
        });
      } catch (error) {
        const name = (error as { name?: string } | null)?.name;
        if (name === "NotFoundError" || name === "NotSupportedError")
          throw new Error(NO_DISPLAY_SOURCE, { cause: error });
        throw error;
      }

      let mic: MediaStream | null = null;
      try {
        mic = await openMicrophone(this.preferredMicLabel);
        this.monitorMicrophoneLevel(mic);
      } catch (error) {
        console.warn("Microphone access denied or unavailable:", error);
        toast("media_recorder_mic_unavailable_title", "media_recorder_mic_unavailable_description");
      }

      const display = this.displayStream;
      if (display.getAudioTracks().length === 0) this.systemSoundStream = await openSystemSound();
      this.stream = new MediaStream(display.getVideoTracks());
      this.buildAudioGraph(display, mic);

      const type = chooseContainerType((t) => MediaRecorder.isTypeSupported(t));
      const recorder = new MediaRecorder(this.stream, {
        mimeType: type,
        videoBitsPerSecond: VIDEO_BITS,
        audioBitsPerSecond: AUDIO_BITS,
      });
      const actualType = recorder.mimeType || type;
      this.save = await ChunkSave.open(`recording-${fileStamp()}.${extensionForType(actualType)}`);
      this.slices = 0;
      recorder.ondataavailable = (event) => {
        if (!event.data || event.data.size === 0) return;
        this.slices += 1;
        this.save?.add(event.data);
      };
      recorder.onstart = () => {
        this.state = { isRecording: true, isPaused: false };
      };
      recorder.onpause = () => {
        this.state.isPaused = true;
      };
      recorder.onresume = () => {
        this.state.isPaused = false;
      };
      // Ending by itself (sharing stopped, recorder failure) keeps what was recorded.
      recorder.onstop = () => this.endedBySelf();
      recorder.onerror = (event) => {
        console.error("MediaRecorder error:", event);
        this.endedBySelf();
      };
      for (const track of display.getVideoTracks()) {
        track.addEventListener("ended", () => {
          if (this.mediaRecorder === recorder && recorder.state !== "inactive" && !this.stopping)
            recorder.stop();
        });
      }
      this.mediaRecorder = recorder;
      recorder.start(TIME_SLICE_MS);
      this.state = { isRecording: true, isPaused: false };

      prepareCaptionSession();
      if (this.captionsOn) await startCaptionTap();
    } catch (error) {
      console.error("Failed to start recording:", error);
      this.cleanup();
      throw error;
    }
  }

  private buildAudioGraph(display: MediaStream, mic: MediaStream | null): void {
    const stream = this.stream!;
    const direct = () => {
      display.getAudioTracks().forEach((t) => stream.addTrack(t));
      this.systemSoundStream?.getAudioTracks().forEach((t) => stream.addTrack(t));
    };
    if (typeof AudioContext === "undefined") {
      direct();
      stopTracks(mic);
      return;
    }
    try {
      const ctx = new AudioContext();
      this.recordingAudioCtx = ctx;
      if (ctx.state !== "running") void ctx.resume().catch(() => {});
      const destination = ctx.createMediaStreamDestination();
      const mix = ctx.createGain();
      mix.gain.value = 1.0;
      mix.connect(destination);
      this.recordingDestination = destination;
      this.recordingMixNode = mix;
      for (const source of [display, this.systemSoundStream]) {
        if (source && source.getAudioTracks().length > 0)
          ctx.createMediaStreamSource(source).connect(mix);
      }
      if (mic && mic.getAudioTracks().length > 0) {
        const node = ctx.createMediaStreamSource(mic);
        node.connect(mix);
        this.recordingMicStream = mic;
        this.recordingMicSourceNode = node;
      }
      destination.stream.getAudioTracks().forEach((t) => stream.addTrack(t));
      setCaptionSource({ context: ctx, mixNode: mix });
    } catch (error) {
      console.error("Failed to mix audio tracks:", error);
      direct();
    }
  }

  async reapplyPreferredMicrophoneDuringRecording(): Promise<void> {
    const ctx = this.recordingAudioCtx;
    const mix = this.recordingMixNode;
    if (!this.state.isRecording || !ctx || !mix) return;
    if (ctx.state !== "running") await ctx.resume().catch(() => {});
    this.recordingMicSourceNode?.disconnect();
    this.recordingMicSourceNode = null;
    stopTracks(this.recordingMicStream);
    this.recordingMicStream = null;
    let mic: MediaStream;
    try {
      mic = await openMicrophone(this.preferredMicLabel);
    } catch (error) {
      console.warn("Microphone rebind getUserMedia failed:", error);
      toast(
        "media_recorder_mic_switch_failed_title",
        "media_recorder_mic_switch_failed_description",
      );
      return;
    }
    // The recording may have ended while the device was being opened.
    if (this.recordingMixNode !== mix || mic.getAudioTracks().length === 0) {
      stopTracks(mic);
      return;
    }
    const node = ctx.createMediaStreamSource(mic);
    node.connect(mix);
    this.recordingMicStream = mic;
    this.recordingMicSourceNode = node;
    this.monitorMicrophoneLevel(mic);
  }

  pauseRecording(): Promise<void> {
    return this.setPaused(true);
  }

  resumeRecording(): Promise<void> {
    return this.setPaused(false);
  }

  private async setPaused(paused: boolean): Promise<void> {
    const recorder = this.mediaRecorder;
    if (!recorder || !this.state.isRecording) {
      throw new Error(paused ? "No active recording to pause" : "No active recording to resume");
    }
    if (this.state.isPaused === paused) {
      throw new Error(paused ? "Recording is already paused" : "Recording is not paused");
    }
    if (typeof recorder.pause !== "function" || typeof recorder.resume !== "function") {
      throw new Error(PAUSE_UNSUPPORTED);
    }
    try {
      if (paused) recorder.pause();
      else recorder.resume();
      this.state.isPaused = paused;
    } catch (error) {
      console.error(paused ? "Failed to pause recording:" : "Failed to resume recording:", error);
      throw error;
    }
  }

  get isRecording(): boolean {
    return this.state.isRecording && this.mediaRecorder !== null;
  }

  stopRecording(): Promise<ScreenStopResult> {
    const recorder = this.mediaRecorder;
    if (!recorder || !this.state.isRecording || this.stopping) {
      return Promise.reject(new Error("No active recording to stop"));
    }
    this.stopping = true;
    return new Promise<ScreenStopResult>((resolve, reject) => {
      recorder.onstop = () => {
        this.stopPipeline().then(resolve, reject);
      };
      recorder.onerror = null;
      if (recorder.state === "inactive") recorder.onstop(new Event("stop"));
      else recorder.stop();
    });
  }

  private endedBySelf(): void {
    if (this.stopping) return;
    this.stopping = true;
    this.stopPipeline().then(
      (result) => this.endedListeners.forEach((l) => l({ result })),
      (error: Error) => this.endedListeners.forEach((l) => l({ error })),
    );
  }

  private async stopPipeline(): Promise<ScreenStopResult> {
    this.state = { isRecording: false, isPaused: false };
    try {
      await stopCaptionTap();
      const save = this.save;
      if (!save) throw new Error("Failed to save video recording: the recording was not set up");
      let recordedPath: string;
      try {
        recordedPath = await save.finish();
      } catch (error) {
        // Nothing could be written to the recordings folder: the user picks a place instead.
        if (!(await save.saveThroughDialog())) throw error;
        dispatchToast({
          title: translate("media_recorder_saved_by_dialog_title"),
          description: translate("media_recorder_saved_by_dialog_description"),
          type: "warning",
          duration: 12000,
        });
        return { localFilePath: save.filename, isSummarizing: false };
      }
      const result = await combineAndUpload(recordedPath);
      if (result.combineError) {
        dispatchToast({
          title: translate("media_recorder_combine_failed_title"),
          description: translate("media_recorder_combine_failed_description", {
            path: recordedPath,
            error: result.combineError,
          }),
          type: "error",
          duration: 12000,
        });
      }
      return result;
    } finally {
      this.cleanup();
    }
  }

  private cleanup(): void {
    this.micMonitorGeneration += 1;
    setCaptionSource(null);
    void stopCaptionTap();
    this.recordingMicSourceNode?.disconnect();
    this.recordingMicSourceNode = null;
    stopTracks(this.recordingMicStream);
    this.recordingMicStream = null;
    void this.recordingAudioCtx?.close().catch(() => {});
    this.recordingAudioCtx = null;
    this.recordingDestination = null;
    this.recordingMixNode = null;
    stopTracks(this.stream);
    stopTracks(this.displayStream);
    stopTracks(this.systemSoundStream);
    this.stream = this.displayStream = this.systemSoundStream = null;
    this.mediaRecorder = null;
    this.save = null;
    this.stopping = false;
    this.state = { isRecording: false, isPaused: false };
  }
}

/** One recorder for the whole interface. */
export const WebScreenRecorder = new ScreenRecorder();

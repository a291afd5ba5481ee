import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../test/fakeBridge";

// The caption feature's side is its own (tested there); here only what the core's recorder asks
// of it, and in which order.
const order: string[] = [];
const captions = vi.hoisted(() => ({
  sources: [] as unknown[],
  saved: [] as string[],
}));
vi.mock("../captions", () => ({
  prepareCaptionSession: () => order.push("prepare"),
  setCaptionSource: (source: unknown) => {
    captions.sources.push(source);
    order.push(source ? "source" : "no source");
  },
  startCaptionTap: async () => order.push("tap on"),
  stopCaptionTap: async () => order.push("tap off"),
  saveCaptionTranscript: async (path: string) => {
    captions.saved.push(path);
    order.push("save captions");
  },
}));

const { NativeScreenRecorder } = await import("./nativeScreenRecorder");

class FakeTrack {
  stopped = false;
  stop() {
    this.stopped = true;
  }
}
function stream(label: string) {
  const track = Object.assign(new FakeTrack(), { label });
  return { track, stream: { getAudioTracks: () => [track], getTracks: () => [track] } };
}

const MIC_LABEL = "USB Headset Microphone";
const MONITOR_LABEL = "Monitor of Built-in Audio";
const RECORDED = "/home/ada/Downloads/QuorvelAI/Recordings/recording-x.mp4";
let opened: { constraints: MediaStreamConstraints; track: FakeTrack }[];
let contexts: { sources: unknown[]; closed: boolean }[];

beforeEach(() => {
  order.length = 0;
  captions.sources = [];
  captions.saved = [];
  opened = [];
  contexts = [];
  installFakeBridge().answer({
    get_default_recordings_directory: () => "/home/ada/Downloads/QuorvelAI/Recordings",
    prepare_recording_path: (a) => a.path,
    get_audio_devices: () => [{ name: MIC_LABEL, index: 2 }],
    start_native_screen_audio_recording: () => null,
    stop_native_screen_audio_recording: () => {
      order.push("core stop");
      return RECORDED;
    },
    combine_audio_video_and_upload: (a) => {
      order.push("combine");
      return {
        localFilePath: `/home/ada/Downloads/QuorvelAI/Recordings/${a.outputFilename}`,
        isSummarizing: true,
      };
    },
    is_native_video_recording: () => false,
  });
  const devices = [
    { kind: "audioinput", deviceId: "mic-1", label: MIC_LABEL },
    { kind: "audioinput", deviceId: "mon-1", label: MONITOR_LABEL },
  ];
  vi.stubGlobal("navigator", {
    mediaDevices: {
      enumerateDevices: async () => devices,
      getUserMedia: async (constraints: MediaStreamConstraints) => {
        const id = ((constraints.audio as MediaTrackConstraints).deviceId as { exact?: string })
          ?.exact;
        const made = stream(id ?? "default");
        opened.push({ constraints, track: made.track });
        return made.stream;
      },
    },
  });
  vi.stubGlobal(
    "AudioContext",
    class {
      record = { sources: [] as unknown[], closed: false };
      constructor() {
        contexts.push(this.record);
      }
      createGain() {
        return { connect() {} };
      }
      createMediaStreamSource(s: unknown) {
        this.record.sources.push(s);
        return { connect() {} };
      }
      async close() {
        this.record.closed = true;
      }
    },
  );
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("captions while the core records the screen", () => {
  it("open their own sound from the picked microphone and the desktop's monitor", async () => {
    await NativeScreenRecorder.startRecording({ name: MIC_LABEL, index: 2 }, { captions: true });
    expect(order).toEqual(["prepare", "source", "tap on"]);
    expect(opened.map((o) => (o.constraints.audio as MediaTrackConstraints).deviceId)).toEqual([
      { exact: "mic-1" },
      { exact: "mon-1" },
    ]);
    expect(contexts).toHaveLength(1);
    expect(contexts[0]!.sources).toHaveLength(2);

    order.length = 0;
    const result = await NativeScreenRecorder.stopRecording();
    expect(order).toEqual(["tap off", "no source", "core stop", "combine", "save captions"]);
    expect(captions.saved).toEqual([result.localFilePath]);
    expect(opened.every((o) => o.track.stopped)).toBe(true);
    expect(contexts[0]!.closed).toBe(true);
  });

  it("switched off, open nothing, yet the session is prepared and the files are written", async () => {
    await NativeScreenRecorder.startRecording(undefined, {});
    expect(order).toEqual(["prepare"]);
    expect(opened).toEqual([]);
    expect(contexts).toEqual([]);
    const result = await NativeScreenRecorder.stopRecording();
    expect(captions.saved).toEqual([result.localFilePath]);
  });

  it("a failed combine writes them beside the kept recording", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    installFakeBridge().answer({
      stop_native_screen_audio_recording: () => RECORDED,
      combine_audio_video_and_upload: () => {
        throw new Error("ffmpeg failed");
      },
    });
    (NativeScreenRecorder as unknown as { running: boolean }).running = true;
    const result = await NativeScreenRecorder.stopRecording();
    expect(result.localFilePath).toBe(RECORDED);
    expect(captions.saved).toEqual([RECORDED]);
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeFiles, installInlineDumpWorker } from "../../test/fakeFiles";
import { AudioDump } from "./audioDump";
import { GladiaStreamingService } from "./gladiaStreamingService";
import { LiveTranscriptLog, LiveTranslationLog } from "./liveTextLogs";
import { saveCaptionTranscript } from "./saveCaptionTranscript";

const DIR = "/home/ana/Documents/QuorvelAI/Recordings";
const P = `${DIR}/combined-recording-5.mp4`;
const TRANSCRIPT = `${DIR}/combined-recording-5-live-transcript.txt`;
const TRANSLATION = `${DIR}/combined-recording-5-live-translation.txt`;
const DUMP = `${DIR}/gladia-audio-5.wav`;
const FAILED = "[LiveTextLogs] Failed to save transcript/translation:";

describe("saving what a live session gathered", () => {
  let fs: ReturnType<typeof installFakeFiles>;
  let error: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    fs = installFakeFiles();
    installInlineDumpWorker();
    vi.spyOn(console, "log").mockImplementation(() => {});
    error = vi.spyOn(console, "error").mockImplementation(() => {});
    LiveTranscriptLog.reset();
    LiveTranslationLog.reset();
    const now = Date.now();
    LiveTranscriptLog.addFinal({
      speaker: "Speaker 1",
      text: "Hello",
      isFinal: true,
      timestamp: now,
    });
    LiveTranslationLog.addFinal({
      text: "Bonjour",
      original_text: "Hello",
      is_final: true,
      timestamp: now,
      cache_hit: false,
      speaker: "Speaker 1",
    });
    AudioDump.start(16000);
    AudioDump.addChunk(new Int16Array([1, 2, 3]));
    AudioDump.stop();
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it("writes the transcript, the translation and the dump beside the recording", async () => {
    await saveCaptionTranscript(P);
    expect(fs.text(TRANSCRIPT)).toBe("[00:00:00] Hello\n");
    expect(fs.text(TRANSLATION)).toBe("[00:00:00] Bonjour\n");
    await vi.waitFor(() => expect(fs.files.get(DUMP)?.byteLength).toBe(44 + 6));
    expect(error).not.toHaveBeenCalled();
  });

  it.each([
    { failing: "transcript", path: TRANSCRIPT, kept: TRANSLATION },
    { failing: "translation", path: TRANSLATION, kept: TRANSCRIPT },
  ])(
    "still writes the other file and the dump when the $failing write fails",
    async ({ path, kept }) => {
      fs.fail.set(path, `failed to open ${path}: No space left on device`);
      await saveCaptionTranscript(P);
      expect(error).toHaveBeenCalledExactlyOnceWith(
        FAILED,
        `failed to open ${path}: No space left on device`,
      );
      expect(fs.files.has(path)).toBe(false);
      expect(fs.files.has(kept)).toBe(true);
      await vi.waitFor(() => expect(fs.files.get(DUMP)?.byteLength).toBe(44 + 6));
    },
  );

  it("logs each failure when both text files fail, and still writes the dump", async () => {
    fs.fail.set(TRANSCRIPT, "forbidden path: a");
    fs.fail.set(TRANSLATION, "forbidden path: b");
    await saveCaptionTranscript(P);
    expect(error.mock.calls).toEqual([
      [FAILED, "forbidden path: a"],
      [FAILED, "forbidden path: b"],
    ]);
    await vi.waitFor(() => expect(fs.files.get(DUMP)?.byteLength).toBe(44 + 6));
  });

  it("asks for the translation placeholder exactly when the last session asked for translation", async () => {
    LiveTranslationLog.reset();
    await saveCaptionTranscript(P);
    expect(fs.files.has(TRANSLATION)).toBe(false);
    await vi.waitFor(() => expect(fs.files.get(DUMP)?.byteLength).toBe(44 + 6));
    vi.spyOn(GladiaStreamingService, "didLastLiveSessionRequestTranslation").mockReturnValue(true);
    await saveCaptionTranscript(P);
    expect(fs.text(TRANSLATION)).toMatch(/^\[00:00:00\] No translated segments were captured/);
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeFiles, installInlineDumpWorker } from "../../test/fakeFiles";
import { AudioDump, DUMP_BLOCK_SAMPLES, DUMP_SLICE_BYTES } from "./audioDump";

const DIR = "/home/ana/Documents/QuorvelAI/Recordings";

describe("the audio dump", () => {
  let fs: ReturnType<typeof installFakeFiles>;
  let log: ReturnType<typeof vi.spyOn>;
  let error: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    fs = installFakeFiles();
    log = vi.spyOn(console, "log").mockImplementation(() => {});
    error = vi.spyOn(console, "error").mockImplementation(() => {});
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it("keeps copies of the chunks sent while collecting and writes them as one WAV beside the recording", async () => {
    const worker = installInlineDumpWorker();
    AudioDump.start(16000);
    const sent = new Int16Array([1, 2, 3]);
    AudioDump.addChunk(sent);
    // The sender's buffer is its own again: the dump took a copy.
    sent[0] = 99;
    AudioDump.addChunk(new Int16Array([-4, 5]));
    AudioDump.stop();
    AudioDump.addChunk(new Int16Array([7, 7, 7]));
    await AudioDump.save(`${DIR}/combined-recording-1.mp4`);
    const path = `${DIR}/gladia-audio-1.wav`;
    await vi.waitFor(() =>
      expect(log).toHaveBeenCalledWith("[AudioDump] Saved:", path, "0.0s", "0 KiB"),
    );
    expect(worker.started).toHaveLength(1);
    const file = fs.files.get(path)!;
    expect(new DataView(file.buffer).getUint32(40, true)).toBe(10);
    expect([...new Int16Array(file.buffer, 44)]).toEqual([1, 2, 3, -4, 5]);
    // Saved once: the dump is empty afterwards.
    await AudioDump.save(`${DIR}/combined-recording-1.mp4`);
    expect(log).toHaveBeenCalledWith("[AudioDump] No audio chunks collected — nothing to save.");
    expect(worker.started).toHaveLength(1);
  });

  it("writes the header on its own, then the samples appended in slices of bounded size", async () => {
    installInlineDumpWorker();
    AudioDump.start(16000);
    // 2.5 slices of samples, in 300 ms chunks.
    const chunkSamples = 4800;
    const chunks = Math.ceil((DUMP_SLICE_BYTES * 2.5) / (chunkSamples * 2));
    for (let i = 0; i < chunks; i++) AudioDump.addChunk(new Int16Array(chunkSamples).fill(i));
    AudioDump.stop();
    const recording = `${DIR}/recording-2026-12-14T16-37-21.webm`;
    await AudioDump.save(recording);
    const path = `${DIR}/gladia-audio-recording-2026-12-14T16-37-21.wav`;
    const dataBytes = chunks * chunkSamples * 2;
    const seconds = ((chunks * chunkSamples) / 16000).toFixed(1);
    await vi.waitFor(() =>
      expect(log).toHaveBeenCalledWith(
        "[AudioDump] Saved:",
        path,
        `${seconds}s`,
        `${Math.round((44 + dataBytes) / 1024)} KiB`,
      ),
    );
    expect(fs.writes.map((w) => [w.path, w.bytes, w.append])).toEqual([
      [path, 44, false],
      [path, DUMP_SLICE_BYTES, true],
      [path, DUMP_SLICE_BYTES, true],
      [path, dataBytes - 2 * DUMP_SLICE_BYTES, true],
    ]);
    const file = fs.files.get(path)!;
    expect(file.byteLength).toBe(44 + dataBytes);
    const samples = new Int16Array(file.buffer, 44);
    expect([samples[0], samples[chunkSamples], samples[samples.length - 1]]).toEqual([
      0,
      1,
      chunks - 1,
    ]);
    // The recording itself is never touched.
    expect(fs.files.has(recording)).toBe(false);
  });

  it("packs the copies into blocks: chunks across a block's end keep every sample in order", async () => {
    const worker = installInlineDumpWorker();
    AudioDump.start(16000);
    // Chunks whose length does not divide a block, up to two and a half blocks.
    const chunkSamples = 4801;
    const total = Math.floor(DUMP_BLOCK_SAMPLES * 2.5);
    const sample = (i: number) => (i % 65536) - 32768;
    for (let at = 0; at < total; at += chunkSamples) {
      const chunk = new Int16Array(Math.min(chunkSamples, total - at));
      for (let i = 0; i < chunk.length; i++) chunk[i] = sample(at + i);
      AudioDump.addChunk(chunk);
    }
    AudioDump.stop();
    await AudioDump.save(`${DIR}/combined-recording-3.mp4`);
    const path = `${DIR}/gladia-audio-3.wav`;
    await vi.waitFor(() => expect(fs.files.has(path)).toBe(true));
    await vi.waitFor(() =>
      expect(log).toHaveBeenCalledWith(
        "[AudioDump] Saved:",
        path,
        expect.any(String),
        expect.any(String),
      ),
    );
    expect(worker.handedOver).toEqual([3]);
    const samples = new Int16Array(fs.files.get(path)!.buffer, 44);
    expect(samples.length).toBe(total);
    const wrong = samples.findIndex((s, i) => s !== sample(i));
    expect(wrong).toBe(-1);
  });

  it("logs a refused write and a worker's failure, and nothing else happens", async () => {
    installInlineDumpWorker();
    const path = `${DIR}/gladia-audio-2.wav`;
    fs.fail.set(path, `forbidden path: ${path}`);
    AudioDump.start(16000);
    AudioDump.addChunk(new Int16Array([1]));
    await AudioDump.save(`${DIR}/combined-recording-2.mp4`);
    await vi.waitFor(() =>
      expect(error).toHaveBeenCalledWith(
        "[AudioDump] writeFile failed:",
        `forbidden path: ${path}`,
      ),
    );

    class FailingWorker {
      onmessage: unknown = null;
      onerror: ((event: ErrorEvent) => void) | null = null;
      terminate = vi.fn();
      postMessage() {
        queueMicrotask(() => this.onerror?.(new ErrorEvent("error", { message: "out of memory" })));
      }
    }
    vi.stubGlobal("Worker", FailingWorker);
    AudioDump.start(16000);
    AudioDump.addChunk(new Int16Array([1]));
    await AudioDump.save(`${DIR}/combined-recording-3.mp4`);
    await vi.waitFor(() =>
      expect(error).toHaveBeenCalledWith("[AudioDump] Worker error:", "out of memory"),
    );
    expect(fs.writes).toEqual([]);
  });

  it("restarts empty and at the given rate", async () => {
    installInlineDumpWorker();
    AudioDump.start(16000);
    AudioDump.addChunk(new Int16Array([1, 1]));
    AudioDump.start(8000);
    AudioDump.addChunk(new Int16Array(8000));
    await AudioDump.save(`${DIR}/combined-recording-4.mp4`);
    await vi.waitFor(() =>
      expect(log).toHaveBeenCalledWith(
        "[AudioDump] Saved:",
        `${DIR}/gladia-audio-4.wav`,
        "1.0s",
        "16 KiB",
      ),
    );
    const file = fs.files.get(`${DIR}/gladia-audio-4.wav`)!;
    expect(new DataView(file.buffer).getUint32(24, true)).toBe(8000);
  });
});

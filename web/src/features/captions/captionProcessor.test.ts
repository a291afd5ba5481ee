import { afterEach, describe, expect, it, vi } from "vitest";
import {
  chunkLength,
  encodeStride,
  StrideChunker,
  strideSize,
  toPcm16,
} from "../../../worklets/caption-processor";

const BLOCK = 128;

/** Feeds `blocks` render blocks of one channel whose frame k holds `value(k)`. */
function feed(chunker: StrideChunker, blocks: number, value: (frame: number) => number, from = 0) {
  let frame = from;
  for (let b = 0; b < blocks; b++) {
    const block = new Float32Array(BLOCK);
    for (let i = 0; i < BLOCK; i++) block[i] = value(frame++);
    chunker.push([block]);
  }
  return frame;
}

describe("the caption worklet's arithmetic", () => {
  it.each([
    { rate: 48000, stride: 14400, chunk: 4800 },
    { rate: 44100, stride: 13230, chunk: 4800 },
    { rate: 16000, stride: 4800, chunk: 4800 },
  ])(
    "at $rate Hz a stride is $stride frames and a chunk $chunk samples",
    ({ rate, stride, chunk }) => {
      expect(strideSize(rate)).toBe(stride);
      expect(chunkLength(rate)).toBe(chunk);
      expect(encodeStride(new Float32Array(2 * stride), stride, rate)).toHaveLength(chunk);
    },
  );

  it.each([
    [1.0, 32767],
    [-1.0, -32768],
    [1.5, 32767],
    [-1.5, -32768],
    [0, 0],
    [0.5, 16384],
    [-0.5, -16384],
    [0.25, 8192],
  ])("the sample %d becomes %d", (sample, pcm) => {
    expect(toPcm16(sample)).toBe(pcm);
  });

  it("downsamples by the mean of the frames each output sample covers", () => {
    const mono = Float32Array.from([0.3, 0.6, 0.9, -0.3, -0.3, -0.3]);
    // 48 kHz: three frames per output sample.
    expect(Array.from(encodeStride(mono, 6, 48000).subarray(0, 2))).toEqual([
      toPcm16(0.6),
      toPcm16(-0.3),
    ]);
  });

  it("mixes the channels to their mean", () => {
    const chunks: Int16Array[] = [];
    const chunker = new StrideChunker(16000, (c) => chunks.push(c));
    for (let b = 0; b < Math.ceil(4800 / BLOCK); b++) {
      chunker.push([new Float32Array(BLOCK).fill(1), new Float32Array(BLOCK).fill(0.5)]);
    }
    expect(chunks).toHaveLength(1);
    expect(new Set(chunks[0])).toEqual(new Set([toPcm16(0.75)]));
  });

  it("skips a block without channels", () => {
    const onChunk = vi.fn();
    const chunker = new StrideChunker(16000, onChunk);
    chunker.push([]);
    expect(onChunk).not.toHaveBeenCalled();
  });

  it.each([48000, 44100, 16000])(
    "at %d Hz, 1,000 blocks of 128 frames lose no frame between chunks",
    (rate) => {
      const stride = strideSize(rate);
      const chunks: Int16Array[] = [];
      const chunker = new StrideChunker(rate, (c) => chunks.push(c));
      const fed = feed(chunker, 1000, () => 0.1);
      expect(chunks).toHaveLength(Math.floor(fed / stride));
      // The frames held over complete the next stride exactly where it ends, not a frame later.
      const missing = (chunks.length + 1) * stride - fed;
      let frame = fed;
      while (frame < fed + missing - 1) {
        chunker.push([new Float32Array(1).fill(0.1)]);
        frame++;
      }
      expect(chunks).toHaveLength(Math.floor(fed / stride));
      chunker.push([new Float32Array(1).fill(0.1)]);
      expect(chunks).toHaveLength(Math.floor(fed / stride) + 1);
    },
  );

  it("keeps the sound continuous across strides (48 kHz, frames in threes)", () => {
    const level = (j: number) => ((j % 1000) - 500) / 1000;
    const chunks: Int16Array[] = [];
    const chunker = new StrideChunker(48000, (c) => chunks.push(c));
    feed(chunker, 1000, (frame) => level(Math.floor(frame / 3)));
    const got = chunks.flatMap((c) => Array.from(c));
    expect(got).toHaveLength(8 * 4800);
    const want = got.map((_, i) => toPcm16(Math.fround(level(i))));
    expect(got).toEqual(want);
  });
});

describe("the caption worklet in its rendering scope", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.resetModules();
  });

  it("posts each chunk with its buffer transferred and ends after the stop command", async () => {
    const posted: { message: unknown; transfer: unknown[] }[] = [];
    let registered: { name: string; processor: new () => unknown } | undefined;
    class FakeProcessor {
      readonly port = {
        onmessage: null as ((event: { data: unknown }) => void) | null,
        postMessage: (message: unknown, transfer: unknown[]) => posted.push({ message, transfer }),
      };
    }
    vi.stubGlobal("sampleRate", 16000);
    vi.stubGlobal("AudioWorkletProcessor", FakeProcessor);
    vi.stubGlobal("registerProcessor", (name: string, processor: new () => unknown) => {
      registered = { name, processor };
    });
    vi.resetModules();
    await import("../../../worklets/caption-processor");
    expect(registered?.name).toBe("caption-processor");
    const node = new registered!.processor() as FakeProcessor & {
      process: (inputs: Float32Array[][]) => boolean;
    };
    for (let b = 0; b < 38; b++) expect(node.process([[new Float32Array(BLOCK)]])).toBe(true);
    expect(node.process([[]])).toBe(true);
    expect(node.process([])).toBe(true);
    expect(posted).toHaveLength(1);
    const { message, transfer } = posted[0]!;
    const { type, samples } = message as { type: string; samples: Int16Array };
    expect(type).toBe("chunk");
    expect(samples).toHaveLength(4800);
    expect(transfer).toEqual([samples.buffer]);
    node.port.onmessage?.({ data: { command: "stop" } });
    expect(node.process([[new Float32Array(BLOCK)]])).toBe(false);
  });
});

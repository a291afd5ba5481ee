// The caption tap's worklet, on the audio rendering thread: the recording's mix as mono, in 300 ms
// strides, down to 16 kHz 16-bit samples for the speech service. A file of its own, served
// same-origin at /worklets/caption-processor.js: the page's policy admits no blob: or data:
// scripts. It imports nothing, so the built file stands alone.

export const SPEECH_RATE = 16000;
export const STRIDE_MS = 300;

/** Frames of one 300 ms stride at the context's rate. */
export function strideSize(rate: number): number {
  return Math.round((rate * STRIDE_MS) / 1000);
}

/** Samples of one chunk: the stride at 16 kHz (the stride itself when the rate is not above). */
export function chunkLength(rate: number): number {
  return SPEECH_RATE >= rate
    ? strideSize(rate)
    : Math.round(strideSize(rate) / (rate / SPEECH_RATE));
}

/** One float sample as signed 16-bit: clamped to −1 … 1, negatives by 32768, the rest by 32767. */
export function toPcm16(sample: number): number {
  const clamped = Math.max(-1, Math.min(1, sample));
  return Math.round(clamped < 0 ? clamped * 32768 : clamped * 32767);
}

/**
 * The first `stride` mono samples as one chunk at 16 kHz: each output sample the mean of the
 * input samples it covers. The chunk is the one buffer a stride allocates (it is transferred).
 */
export function encodeStride(mono: Float32Array, stride: number, rate: number): Int16Array {
  const out = new Int16Array(chunkLength(rate));
  if (SPEECH_RATE >= rate) {
    for (let i = 0; i < out.length; i++) out[i] = toPcm16(mono[i]!);
    return out;
  }
  const ratio = rate / SPEECH_RATE;
  for (let i = 0; i < out.length; i++) {
    const from = Math.round(i * ratio);
    const to = Math.min(Math.round((i + 1) * ratio), stride);
    let sum = 0;
    for (let j = from; j < to; j++) sum += mono[j]!;
    out[i] = to > from ? toPcm16(sum / (to - from)) : 0;
  }
  return out;
}

/**
 * Gathers render blocks into strides. The frames of a block that run past a stride begin the
 * next one, so the stream loses nothing between chunks.
 */
export class StrideChunker {
  readonly stride: number;
  private readonly mono: Float32Array;
  private position = 0;

  constructor(
    private readonly rate: number,
    private readonly onChunk: (samples: Int16Array) => void,
  ) {
    this.stride = strideSize(rate);
    this.mono = new Float32Array(2 * this.stride);
  }

  /** One render block: one array of frames per input channel. */
  push(channels: readonly Float32Array[]): void {
    const count = channels.length;
    if (count === 0) return;
    const frames = channels[0]!.length;
    for (let f = 0; f < frames; f++) {
      let sum = 0;
      for (let c = 0; c < count; c++) sum += channels[c]![f] ?? 0;
      if (this.position < this.mono.length) this.mono[this.position++] = sum / count;
      if (this.position >= this.stride) {
        this.onChunk(encodeStride(this.mono, this.stride, this.rate));
        this.mono.copyWithin(0, this.stride, this.position);
        this.position -= this.stride;
      }
    }
  }
}

// What the rendering scope offers; none of it exists where the arithmetic is tested.
declare const sampleRate: number;
declare function registerProcessor(name: string, processor: unknown): void;
declare class AudioWorkletProcessor {
  readonly port: MessagePort;
}

if (typeof registerProcessor === "function") {
  class CaptionProcessor extends AudioWorkletProcessor {
    private active = true;
    private readonly chunker = new StrideChunker(sampleRate, (samples) =>
      this.port.postMessage({ type: "chunk", samples }, [samples.buffer]),
    );

    constructor() {
      super();
      this.port.onmessage = (event: MessageEvent<{ command?: string } | null>) => {
        if (event.data?.command === "stop") this.active = false;
      };
    }

    process(inputs: Float32Array[][]): boolean {
      if (!this.active) return false;
      const input = inputs[0];
      if (input && input.length > 0) this.chunker.push(input);
      return true;
    }
  }
  registerProcessor("caption-processor", CaptionProcessor);
}

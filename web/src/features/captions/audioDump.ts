// A copy of every chunk sent to the speech service during a session, written after the
// recording as a WAV file beside it. The file is built by a background worker and written
// through the byte path in slices, so an hour of sound (115 MB) neither stalls the page nor
// passes through JSON.
import { writeFileBytes } from "../../lib/native/fileBytes";
import type { WavResult } from "../../workers/wav";
import { WAV_HEADER_BYTES } from "../../workers/wav";
import { audioDumpPath } from "./captionFiles";

/**
 * The largest write of the dump: each one is held whole by the page's request and the core, and
 * the page's thread hands each body over in one piece, so a larger one shows as a stall.
 */
export const DUMP_SLICE_BYTES = 1024 * 1024;

/**
 * The copies are packed into blocks of this many samples (about 33 s at 16 kHz): the hand-over to
 * the worker then moves a few hundred buffers for an hour, not one per chunk, which would hold the
 * page for tens of milliseconds.
 */
export const DUMP_BLOCK_SAMPLES = 512 * 1024;

let blocks: Int16Array[] = [];
/** Samples used in the last block. */
let filled = 0;
let sampleRate = 16000;
let active = false;

function startWorker(): Worker {
  return new Worker(new URL("../../workers/audio-dump-worker.ts", import.meta.url), {
    name: "audio-dump-worker",
  });
}

/** The header in a write of its own, then the samples appended slice by slice. */
async function writeDump(path: string, wav: WavResult): Promise<void> {
  const bytes = wav.wavBuffer;
  try {
    // Views, not copies: the request copies what it sends.
    await writeFileBytes(path, new Uint8Array(bytes, 0, WAV_HEADER_BYTES));
    for (let at = WAV_HEADER_BYTES; at < bytes.byteLength; at += DUMP_SLICE_BYTES) {
      const size = Math.min(DUMP_SLICE_BYTES, bytes.byteLength - at);
      await writeFileBytes(path, new Uint8Array(bytes, at, size), { append: true });
    }
  } catch (error) {
    console.error("[AudioDump] writeFile failed:", error);
    return;
  }
  const seconds = (wav.totalSamples / wav.sampleRate).toFixed(1);
  console.log(
    "[AudioDump] Saved:",
    path,
    `${seconds}s`,
    `${Math.round(bytes.byteLength / 1024)} KiB`,
  );
}

export const AudioDump = {
  start(rate: number): void {
    blocks = [];
    filled = 0;
    sampleRate = rate;
    active = true;
  },

  /** Keeps a copy of the samples (the sender reuses its buffer). */
  addChunk(samples: Int16Array): void {
    if (!active) return;
    for (let from = 0; from < samples.length;) {
      if (blocks.length === 0 || filled === DUMP_BLOCK_SAMPLES) {
        blocks.push(new Int16Array(DUMP_BLOCK_SAMPLES));
        filled = 0;
      }
      const count = Math.min(samples.length - from, DUMP_BLOCK_SAMPLES - filled);
      blocks[blocks.length - 1]!.set(samples.subarray(from, from + count), filled);
      filled += count;
      from += count;
    }
  },

  stop(): void {
    active = false;
  },

  /** Hands the chunks to the worker and returns; the file is written when the worker answers. */
  async save(path: string): Promise<void> {
    if (blocks.length === 0) {
      console.log("[AudioDump] No audio chunks collected — nothing to save.");
      return;
    }
    // The last block goes cut to what it holds.
    const last = blocks.length - 1;
    const buffers = blocks.map((b, i) => (i === last ? b.slice(0, filled) : b).buffer);
    blocks = [];
    filled = 0;
    const target = audioDumpPath(path);
    let worker: Worker;
    try {
      worker = startWorker();
    } catch (error) {
      console.error("[AudioDump] Worker error:", error instanceof Error ? error.message : error);
      return;
    }
    worker.onmessage = (event: MessageEvent<WavResult>) => {
      worker.terminate();
      void writeDump(target, event.data);
    };
    worker.onerror = (event: ErrorEvent) => {
      console.error("[AudioDump] Worker error:", event.message);
      worker.terminate();
    };
    worker.postMessage({ buffers, sampleRate }, buffers);
  },
};

// A copy of every chunk sent to the speech service during a session, written after the
// recording as a WAV file beside it. The file is built by a background worker and written
// through the byte path in slices, so an hour of sound (115 MB) neither stalls the page nor
// passes through JSON.
import { writeFileBytes } from "../../lib/native/fileBytes";
import type { WavResult } from "../../workers/wav";
import { WAV_HEADER_BYTES } from "../../workers/wav";
import { audioDumpPath } from "./captionFiles";

/** The largest write of the dump: each one is held whole by the page's request and the core. */
export const DUMP_SLICE_BYTES = 4 * 1024 * 1024;

let chunks: Int16Array[] = [];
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
    await writeFileBytes(path, bytes.slice(0, WAV_HEADER_BYTES));
    for (let at = WAV_HEADER_BYTES; at < bytes.byteLength; at += DUMP_SLICE_BYTES) {
      await writeFileBytes(path, bytes.slice(at, at + DUMP_SLICE_BYTES), { append: true });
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
    chunks = [];
    sampleRate = rate;
    active = true;
  },

  addChunk(samples: Int16Array): void {
    if (active) chunks.push(samples.slice());
  },

  stop(): void {
    active = false;
  },

  /** Hands the chunks to the worker and returns; the file is written when the worker answers. */
  async save(path: string): Promise<void> {
    if (chunks.length === 0) {
      console.log("[AudioDump] No audio chunks collected — nothing to save.");
      return;
    }
    const buffers = chunks.map((c) => c.buffer as ArrayBuffer);
    chunks = [];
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

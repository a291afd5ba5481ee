// Writes a recording to the core's chunked save while it is being recorded: the file is created
// at start, every full batch of slices is appended as it completes, and the stop flushes the
// last partial batch and finalises. A batch whose append fails stays queued and is retried, so
// a passing fault costs nothing and a lasting one still leaves everything before it on disk.
import { invoke } from "../../lib/native";
import { errorText } from "../../lib/errorText";

export const VIDEO_CHUNK_BATCH = 10;
const APPEND_ATTEMPTS = 3;
const RETRY_DELAY_MS = 500;

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

async function bytesOf(blob: Blob): Promise<number[]> {
  return Array.from(new Uint8Array(await blob.arrayBuffer()));
}

export class ChunkSave {
  readonly filename: string;
  private pending: Blob[] = [];
  private queue: Blob[][] = [];
  private sent = 0;
  private chain: Promise<void> = Promise.resolve();
  private lastError: unknown = null;
  private closed = false;

  private constructor(filename: string) {
    this.filename = filename;
  }

  /** Creates the (empty) file; a failure here fails the recording's start. */
  static async open(filename: string): Promise<ChunkSave> {
    await invoke("init_video_recording_save", { filename });
    return new ChunkSave(filename);
  }

  /** Number of batches written so far. */
  get batchesWritten(): number {
    return this.sent;
  }

  add(chunk: Blob): void {
    if (this.closed || chunk.size === 0) return;
    this.pending.push(chunk);
    if (this.pending.length >= VIDEO_CHUNK_BATCH) this.enqueue(this.pending.splice(0), false);
  }

  private enqueue(batch: Blob[], last: boolean): void {
    if (batch.length > 0) this.queue.push(batch);
    this.chain = this.chain.then(() => this.drain(last));
  }

  private async drain(last: boolean): Promise<void> {
    while (this.queue.length > 0) {
      const batch = this.queue[0]!;
      // The count is only shown in the core's progress line; at the end it is the real total.
      const totalBatches = last ? this.sent + this.queue.length : this.sent + 1;
      const written = await this.appendWithRetry(batch, this.sent, totalBatches);
      if (!written) return;
      this.queue.shift();
      this.sent += 1;
    }
  }

  private async appendWithRetry(
    batch: Blob[],
    batchIndex: number,
    totalBatches: number,
  ): Promise<boolean> {
    for (let attempt = 1; attempt <= APPEND_ATTEMPTS; attempt += 1) {
      try {
        const chunks = await Promise.all(batch.map(bytesOf));
        await invoke("append_video_chunks", {
          filename: this.filename,
          chunks,
          batchIndex,
          totalBatches,
        });
        this.lastError = null;
        return true;
      } catch (error) {
        this.lastError = error;
        console.warn(`Appending batch ${batchIndex + 1} failed (attempt ${attempt}):`, error);
        if (attempt < APPEND_ATTEMPTS) await wait(RETRY_DELAY_MS * attempt);
      }
    }
    return false;
  }

  /**
   * Waits for the append in flight, writes the last partial batch and any batch still queued,
   * then finalises; answers the file's path. Fails with "Failed to save video recording: …".
   */
  async finish(): Promise<string> {
    this.closed = true;
    this.enqueue(this.pending.splice(0), true);
    try {
      await this.chain;
      if (this.queue.length > 0)
        throw this.lastError ?? new Error("Some recorded data could not be written");
      return await invoke("finalize_video_recording_save", { filename: this.filename });
    } catch (error) {
      console.error("Failed to save video recording:", error);
      throw new Error(`Failed to save video recording: ${errorText(error, "")}`, { cause: error });
    }
  }
}

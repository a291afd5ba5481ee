// Writes a recording to the core's chunked save while it is being recorded: the file is created
// at start, every full batch of slices is appended as it completes, and the stop flushes the
// last partial batch and finalises. A batch whose append fails stays queued and is retried, so
// a passing fault costs nothing and a lasting one still leaves everything before it on disk.
// When nothing reached the file at all (the recordings folder cannot be written), the whole
// recording is still here and can be saved through the save dialog instead.
import { invoke } from "../../lib/native";
import { appendVideoChunks, saveVideoFileWithDialog } from "../../lib/native/chunks";
import { errorText } from "../../lib/errorText";

export const VIDEO_CHUNK_BATCH = 10;
const APPEND_ATTEMPTS = 3;
const RETRY_DELAY_MS = 500;

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

const bytesOf = (blobs: Blob[]) => Promise.all(blobs.map((b) => b.arrayBuffer()));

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
        await appendVideoChunks(this.filename, await bytesOf(batch), batchIndex, totalBatches);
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
   * After a failed finish: when none of the recording reached the file, offers the save dialog
   * for all of it (the same name, as MP4: the web view records MP4 here). Answers whether it was
   * saved; false when part of it is already on disk, or the user cancelled.
   */
  async saveThroughDialog(): Promise<boolean> {
    if (this.sent > 0 || this.queue.length === 0) return false;
    try {
      await saveVideoFileWithDialog(
        this.filename.replace(/\.[^.]*$/, "") + ".mp4",
        await bytesOf(this.queue.flat()),
      );
      this.queue = [];
      return true;
    } catch (error) {
      console.error("Saving the recording through the dialog failed:", error);
      return false;
    }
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

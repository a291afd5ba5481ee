// Video bytes to the desktop core through its byte path (./bytePath): the body is a batch's
// chunks back to back, or a whole recording for the save dialog.
import { BYTE_PATH, BYTE_PATH_HEADER, callWithBytes } from "./bytePath";

export { BYTE_PATH as CHUNK_BYTES_PATH, BYTE_PATH_HEADER as CHUNK_BYTES_HEADER };

const SEND_FAILURE = "Failed to send video chunks";

type Chunk = Uint8Array | ArrayBuffer;

function view(chunk: Chunk): Uint8Array {
  return chunk instanceof Uint8Array ? chunk : new Uint8Array(chunk);
}

/**
 * One body for the batch. An ArrayBuffer, not a Blob: a Blob body has crashed the desktop
 * web engine.
 */
export function joinChunks(chunks: readonly Chunk[]): { body: ArrayBuffer; sizes: number[] } {
  const views = chunks.map(view);
  const sizes = views.map((v) => v.byteLength);
  const joined = new Uint8Array(sizes.reduce((a, b) => a + b, 0));
  let offset = 0;
  for (const v of views) {
    joined.set(v, offset);
    offset += v.byteLength;
  }
  return { body: joined.buffer, sizes };
}

/**
 * Appends one batch to the file that `init_video_recording_save` created; resolves with null,
 * rejects with the core's error text as a plain string.
 */
export async function appendVideoChunks(
  filename: string,
  chunks: readonly Chunk[],
  batchIndex: number,
  totalBatches: number,
): Promise<null> {
  const { body, sizes } = joinChunks(chunks);
  await callWithBytes(
    "append_video_chunks",
    { filename, batchIndex, totalBatches },
    "chunks",
    body,
    { sizes, sendFailure: SEND_FAILURE },
  );
  return null;
}

/**
 * Offers the save dialog for a whole recording, its parts joined into one file; resolves with
 * null once saved, rejects with the core's text (also when the user cancels).
 */
export async function saveVideoFileWithDialog(
  defaultFileName: string,
  parts: readonly Chunk[],
): Promise<null> {
  await callWithBytes(
    "save_video_file_with_dialog",
    { defaultFileName },
    "data",
    joinChunks(parts).body,
    { sendFailure: SEND_FAILURE },
  );
  return null;
}

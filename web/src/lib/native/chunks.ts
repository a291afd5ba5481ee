// Video bytes to the desktop core as raw bytes: one request to the core's byte path, its body
// the bytes of one argument (a batch's chunks back to back, or a whole recording for the save
// dialog). The JSON number-array form of these commands costs several bytes of text per byte and
// freezes the page while it is built; this path does not. Answers and error texts are those of
// the command itself.

/** The core's private path for bytes; served only to the interface's own top page. */
export const CHUNK_BYTES_PATH = "/__bridge/bytes";
/**
 * Marks the request as the page's own: a same-origin request carries it without a preflight,
 * which the core refuses to any other origin.
 */
export const CHUNK_BYTES_HEADER = { "X-Quorvel-Bridge": "bytes" } as const;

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

interface Envelope {
  ok: boolean;
  value?: unknown;
  error?: string;
}

/**
 * One command whose argument `key` is the request body: a list of parts of the given sizes, or
 * without sizes one byte array. Rejects with the core's error text as a plain string.
 */
async function callWithBytes(
  cmd: string,
  args: Record<string, unknown>,
  key: string,
  body: ArrayBuffer,
  sizes?: number[],
): Promise<unknown> {
  // Without sizes the field is left out (as `undefined` is by JSON).
  const call = JSON.stringify({ cmd, args, key, sizes });
  let envelope: Envelope;
  try {
    const response = await fetch(`${CHUNK_BYTES_PATH}?call=${encodeURIComponent(call)}`, {
      method: "POST",
      headers: CHUNK_BYTES_HEADER,
      body,
    });
    envelope = (await response.json()) as Envelope;
  } catch (e) {
    throw `Failed to send video chunks: ${String(e)}`;
  }
  if (!envelope.ok) throw envelope.error ?? "Malformed bridge message";
  return envelope.value ?? null;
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
    sizes,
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
  );
  return null;
}

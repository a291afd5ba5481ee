// The core's byte path: one POST whose body is the bytes of one argument and whose query
// carries the rest of the call. The JSON number-array form costs several bytes of text per byte
// and freezes the page while it is built; this path does not. Answers and error texts are those
// of the call itself.

/** The core's private path for bytes; served only to the interface's own top page. */
export const BYTE_PATH = "/__bridge/bytes";
/**
 * Marks the request as the page's own: a same-origin request carries it without a preflight,
 * which the core refuses to any other origin.
 */
export const BYTE_PATH_HEADER = { "X-Quorvel-Bridge": "bytes" } as const;

interface Envelope {
  ok: boolean;
  value?: unknown;
  error?: string;
}

/**
 * One call whose argument `key` is the request body: a list of parts of the given sizes, or
 * without sizes one byte array. Rejects with the core's error text as a plain string; a request
 * that never reached the core rejects with `sendFailure` and the reason.
 */
export async function callWithBytes(
  cmd: string,
  args: Record<string, unknown>,
  key: string,
  body: ArrayBuffer | Uint8Array<ArrayBuffer>,
  options: { sizes?: number[]; sendFailure: string },
): Promise<unknown> {
  // Without sizes the field is left out (as `undefined` is by JSON).
  const call = JSON.stringify({ cmd, args, key, sizes: options.sizes });
  let envelope: Envelope;
  try {
    const response = await fetch(`${BYTE_PATH}?call=${encodeURIComponent(call)}`, {
      method: "POST",
      headers: BYTE_PATH_HEADER,
      body,
    });
    envelope = (await response.json()) as Envelope;
  } catch (e) {
    throw `${options.sendFailure}: ${String(e)}`;
  }
  if (!envelope.ok) throw envelope.error ?? "Malformed bridge message";
  return envelope.value ?? null;
}

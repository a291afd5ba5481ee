// File bytes through the core's file-system service on the byte path: a large file costs no
// JSON text and no page stall. The service's permission and scope checks are those of the JSON
// form (the user's Downloads, Documents and home folders).
import { callWithBytes } from "./bytePath";

const SEND_FAILURE = "Failed to send file bytes";

/**
 * Writes `bytes` to the file at `path`, replacing it, or after its end with `append`. Resolves
 * once written; rejects with the service's text ("forbidden path: …" outside the scope).
 */
export async function writeFileBytes(
  path: string,
  bytes: ArrayBuffer | Uint8Array<ArrayBuffer>,
  options: { append?: boolean } = {},
): Promise<void> {
  await callWithBytes(
    "plugin:fs|write_file",
    { path, append: options.append ?? false },
    "contents",
    bytes,
    { sendFailure: SEND_FAILURE },
  );
}

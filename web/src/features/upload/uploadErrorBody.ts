// Reads the body of a failed upload answer. Kept apart from the REST client's readErrorBody:
// the upload also takes a body that is not JSON as its message, and reads the service's code.
import { isRecord } from "../../lib/api/decode";

export interface UploadErrorBody {
  message: string;
  /** The service's error code, such as "SUM003". */
  code?: string;
}

/** A failed upload answer: "HTTP {status}: {message}", with the service's code when it gave one. */
export class UploadHttpError extends Error {
  override readonly name = "UploadHttpError";
  readonly status: number;
  readonly code: string | undefined;
  constructor(status: number, body: UploadErrorBody) {
    super(`HTTP ${status}: ${body.message}`);
    this.status = status;
    this.code = body.code;
  }
}

function firstText(body: Record<string, unknown>, names: readonly string[]): string | undefined {
  for (const name of names) {
    const value = body[name];
    if (value === undefined || value === null) continue;
    const text = typeof value === "string" ? value : JSON.stringify(value);
    if (text.trim()) return text;
  }
  return undefined;
}

function fromJson(parsed: unknown, fallback: string): UploadErrorBody {
  if (!isRecord(parsed)) return { message: fallback };
  const code = firstText(parsed, ["code", "errorCode", "error_code"]);
  return {
    message: firstText(parsed, ["message", "error", "details"]) ?? fallback,
    ...(code !== undefined ? { code } : {}),
  };
}

/** From the status, the answer's content type and its body text. */
export function parseUploadErrorBody(
  status: number,
  contentType: string | null,
  text: string,
): UploadErrorBody {
  const fallback = `HTTP ${status} Error`;
  const declaredJson = (contentType ?? "").toLowerCase().includes("application/json");
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    if (declaredJson) return { message: fallback };
    return { message: text.trim() ? text : fallback };
  }
  if (!declaredJson && !isRecord(parsed)) return { message: text.trim() ? text : fallback };
  return fromJson(parsed, fallback);
}

/** From an answer of the REST client; a body that cannot be read gives the fallback alone. */
export async function readUploadErrorBody(response: Response): Promise<UploadErrorBody> {
  let text: string;
  try {
    text = await response.text();
  } catch {
    return { message: `HTTP ${response.status} Error` };
  }
  return parseUploadErrorBody(response.status, response.headers.get("Content-Type"), text);
}

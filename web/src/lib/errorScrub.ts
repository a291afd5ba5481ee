// What an error report may carry: nothing that names a recording, a file under the recordings
// folder, a token, an e-mail address, a link's query or a recording's key in an address.
// Messages, breadcrumbs (console lines, requests, navigations), transactions and extra data carry
// those as readily as stack frames do, so every text of the report goes through the same rules.
import { withoutRouteKeys } from "./paths";

export const REDACTED = "[redacted]";
const MAX_TEXT = 500;
// The speech service's key travels in a header of its own.
const REDACTED_HEADERS = new Set(["authorization", "cookie", "verify-secret-key", "x-gladia-key"]);

const EMAIL = /[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}/g;
// A recording's place or name, or the speech service's audio dump. In a script's file name any
// letter case counts; in other texts the folder only as the recordings folder is spelt, since
// the interface's own addresses ("/recordings/{key}") are not paths of the disk.
const MEDIA_NAME = /\.(?:mp4|wav)(?![A-Za-z0-9])|gladia-audio-/i;
const RECORDINGS_IN_FILE = /Recordings[\\/]/i;
const RECORDINGS_IN_TEXT = /Recordings[\\/]/;
const TOKEN = /\bbearer\s/i;
// The query of a link, or of a path starting a text or following a blank or a quote.
const QUERY = /((?:[a-z][a-z0-9+.-]*:\/\/|(?<![^\s"'(=])\/)[^\s?#"'<>]*)\?[^\s#"'<>]*/gi;

/** A link or path without its query, redacted whole when it names something sensitive. */
function scrubLocation(value: string): string {
  const cut = value.split("?", 1)[0] ?? "";
  return RECORDINGS_IN_FILE.test(cut) || MEDIA_NAME.test(cut) ? REDACTED : cut;
}

function scrubText(value: string): string {
  if (value.length > MAX_TEXT) return REDACTED;
  const cut = value.replace(QUERY, "$1");
  if (RECORDINGS_IN_TEXT.test(cut) || MEDIA_NAME.test(cut) || TOKEN.test(cut)) return REDACTED;
  return withoutRouteKeys(cut).replace(EMAIL, REDACTED);
}

function scrubDeep(value: unknown): unknown {
  if (typeof value === "string") return scrubText(value);
  if (Array.isArray(value)) return value.map(scrubDeep);
  if (value !== null && typeof value === "object") {
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, scrubDeep(v)]));
  }
  return value;
}

type Json = Record<string, unknown>;

function isRecord(value: unknown): value is Json {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}

function scrubHeaders(headers: unknown): unknown {
  if (!isRecord(headers)) return headers;
  return Object.fromEntries(
    Object.entries(headers).map(([name, value]) => [
      name,
      REDACTED_HEADERS.has(name.toLowerCase()) ? REDACTED : value,
    ]),
  );
}

function scrubFrames(exception: unknown): unknown {
  if (!isRecord(exception) || !isRecord(exception.stacktrace)) return exception;
  const frames = exception.stacktrace.frames;
  if (!Array.isArray(frames)) return exception;
  return {
    ...exception,
    stacktrace: {
      ...exception.stacktrace,
      frames: frames.map((frame: unknown) => {
        if (!isRecord(frame)) return frame;
        const next = { ...frame };
        for (const key of ["filename", "abs_path"] as const) {
          if (typeof next[key] === "string") next[key] = scrubLocation(next[key]);
        }
        return next;
      }),
    },
  };
}

/** The report as it may leave: see the rules above; the report given is not changed. */
export function scrubErrorEvent<T extends object>(event: T): T {
  const e: Json = { ...(event as Json) };
  if (isRecord(e.request)) {
    const request: Json = { ...e.request, headers: scrubHeaders(e.request.headers) };
    if (typeof request.url === "string") request.url = request.url.split("?", 1)[0];
    // The query and the cookies travel beside the address too.
    delete request.query_string;
    delete request.cookies;
    e.request = request;
  }
  if (isRecord(e.exception) && Array.isArray(e.exception.values)) {
    e.exception = { ...e.exception, values: e.exception.values.map(scrubFrames) };
  }
  if (isRecord(e.user) && e.user.email !== undefined) e.user = { ...e.user, email: REDACTED };
  return scrubDeep(e) as T;
}

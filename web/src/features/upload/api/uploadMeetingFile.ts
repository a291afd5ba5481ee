// POST "/summary": the chosen file as a multipart form, sent by an XMLHttpRequest for its upload
// progress (fetch reports none).
import {
  buildAuthHeaders,
  buildRefreshedAuthHeaders,
  type HeaderMap,
} from "../../../lib/api/client";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { asUploadFailure, UploadTimeoutError } from "../uploadErrors";
import { parseUploadErrorBody, UploadHttpError } from "../uploadErrorBody";

/** Long meetings on slow lines take long; the service keeps what arrived whole. */
export const UPLOAD_TIMEOUT_MS = 1_800_000;

interface Answer {
  status: number;
  contentType: string | null;
  text: string;
}

/** The form sets its own Content-Type with the boundary. */
function withoutContentType(headers: HeaderMap): HeaderMap {
  return Object.fromEntries(
    Object.entries(headers).filter(([name]) => name.toLowerCase() !== "content-type"),
  );
}

function sendOnce(
  form: FormData,
  headers: HeaderMap,
  onProgress: ((percent: number) => void) | undefined,
): Promise<Answer> {
  return new Promise((resolve, reject) => {
    const xhr = new XMLHttpRequest();
    let bodySent = false;
    xhr.open("POST", summaryUrl("/summary"));
    for (const [name, value] of Object.entries(withoutContentType(headers))) {
      xhr.setRequestHeader(name, value);
    }
    xhr.timeout = UPLOAD_TIMEOUT_MS;
    xhr.upload.onprogress = (event) => {
      if (!event.lengthComputable || event.total <= 0) return;
      if (event.loaded >= event.total) bodySent = true;
      onProgress?.(Math.round((event.loaded / event.total) * 100));
    };
    xhr.upload.onload = () => {
      bodySent = true;
    };
    xhr.onload = () =>
      resolve({
        status: xhr.status,
        contentType: xhr.getResponseHeader("Content-Type"),
        text: xhr.responseText,
      });
    xhr.onerror = () => reject(new Error("Network error during upload"));
    xhr.ontimeout = () => reject(new UploadTimeoutError(bodySent));
    xhr.onabort = () => reject(new Error("Upload aborted"));
    xhr.send(form);
  });
}

/**
 * Uploads the file and answers the parsed answer, or undefined for a 2xx whose body is not JSON.
 * A 401 takes the REST client's shared refresh and sends once more. The resend costs a second
 * trip of the whole file over the network, but no memory: the form holds the File itself, which
 * the web view reads from disk again, so no copy of a large file is ever held by the page.
 * Failures are thrown with their `uploadErrorInfo`.
 */
export async function uploadMeetingFile(
  file: File,
  onProgress?: (percent: number) => void,
): Promise<unknown> {
  try {
    const form = new FormData();
    form.append("file", file, file.name);
    let answer = await sendOnce(form, await buildAuthHeaders(), onProgress);
    if (answer.status === 401) {
      let fresh: HeaderMap | undefined;
      try {
        fresh = await buildRefreshedAuthHeaders();
      } catch (error) {
        console.error("Token refresh failed:", error);
      }
      if (fresh) answer = await sendOnce(form, fresh, onProgress);
    }
    if (answer.status < 200 || answer.status >= 300) {
      const status = answer.status || 500;
      throw new UploadHttpError(
        status,
        parseUploadErrorBody(status, answer.contentType, answer.text),
      );
    }
    onProgress?.(100);
    try {
      return JSON.parse(answer.text) as unknown;
    } catch {
      console.warn("Upload succeeded but the response body was not JSON");
      return undefined;
    }
  } catch (error) {
    throw asUploadFailure(error, "file", error instanceof UploadHttpError ? error.code : undefined);
  }
}

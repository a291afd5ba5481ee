// POST "/summary/link": the service fetches the meeting from the link itself.
import { apiPost, isRequestTimeout } from "../../../lib/api/client";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { asUploadFailure, UploadTimeoutError } from "../uploadErrors";
import { readUploadErrorBody, UploadHttpError } from "../uploadErrorBody";
import { UPLOAD_TIMEOUT_MS } from "./uploadMeetingFile";

/**
 * Answers the parsed answer, or undefined for a 2xx whose body is not JSON; failures are thrown
 * with their `uploadErrorInfo`. The REST client refreshes once on a 401.
 */
export async function uploadMeetingLink(link: string): Promise<unknown> {
  try {
    let response: Response;
    try {
      response = await apiPost(
        summaryUrl("/summary/link"),
        { link },
        { timeout: UPLOAD_TIMEOUT_MS },
      );
    } catch (error) {
      // The body is a few hundred bytes sent with the request: after 30 minutes it had gone out,
      // and only the answer is missing.
      if (isRequestTimeout(error)) throw new UploadTimeoutError(true);
      throw error;
    }
    if (!response.ok)
      throw new UploadHttpError(response.status, await readUploadErrorBody(response));
    try {
      return (await response.json()) as unknown;
    } catch {
      console.warn("Upload succeeded but the response body was not JSON");
      return undefined;
    }
  } catch (error) {
    throw asUploadFailure(error, "link", error instanceof UploadHttpError ? error.code : undefined);
  }
}

// The translation of a recording into one language, read from the public address.
import { apiFetch, buildPublicHeaders, readErrorBody } from "../../../lib/api/client";
import { envelopeData } from "../../../lib/api/decode";
import { summaryUrl } from "../../../lib/api/serviceUrls";

/** The answer's `data` as it came; a refusal throws with the service's message. */
export async function getRecordingTranslation(key: string, code: string): Promise<unknown> {
  const path = `/public/recording-translation/${encodeURIComponent(key)}/${encodeURIComponent(code)}`;
  const response = await apiFetch(summaryUrl(path), {
    method: "GET",
    skipAuth: true,
    customHeaders: buildPublicHeaders(),
  });
  if (!response.ok) {
    const { message } = await readErrorBody(response);
    throw new Error(
      typeof message === "string" && message ? message : "Failed to translate recording",
    );
  }
  return envelopeData(await response.json());
}

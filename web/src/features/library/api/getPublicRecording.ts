// One recording by its public key, as the detail screen and the library's refresh read it.
import { useQuery } from "@tanstack/react-query";
import { apiFetch } from "../../../lib/api/client";
import { envelopeData } from "../../../lib/api/decode";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { config } from "../../../lib/settings";
import { RECORDINGS_CACHE_MS } from "./recordingPage";
import { decodeRecording, type Recording } from "./recordingRecord";

/** The recording of the answer, or null when the answer holds none. */
export const decodePublicRecording = (body: unknown): Recording | null =>
  decodeRecording(envelopeData(body)) ?? null;

export async function getPublicRecording(key: string): Promise<Recording | null> {
  // Given as a custom header too, so that the resend after a token refresh carries it.
  const response = await apiFetch(summaryUrl(`/public/recordings/${encodeURIComponent(key)}`), {
    method: "GET",
    customHeaders: { "verify-secret-key": config().API_VERIFY_SECRET_KEY },
  });
  if (!response.ok) throw new Error("Failed to fetch recording");
  return decodePublicRecording(await response.json());
}

/** The recording of one key; runs only once a key is given. */
export function useRecordingByKey(key: string | undefined) {
  return useQuery({
    queryKey: queryKeys.recording(key ?? ""),
    queryFn: () => {
      if (!key) throw new Error("Recording Key is required");
      return getPublicRecording(key);
    },
    enabled: Boolean(key),
    staleTime: RECORDINGS_CACHE_MS,
    gcTime: RECORDINGS_CACHE_MS,
  });
}

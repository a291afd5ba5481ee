// The address of a recording's video, which the video card plays and the download fetches.
import { useQuery } from "@tanstack/react-query";
import { apiGet, readErrorBody } from "../../../lib/api/client";
import { envelopeData, isRecord, readText } from "../../../lib/api/decode";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";

/** Media addresses are signed for a while: reused for five minutes. */
export const MEDIA_URL_CACHE_MS = 300_000;

export async function getRecordingMediaUrl(id: string): Promise<string | null> {
  if (!id) throw new Error("Recording ID is required");
  const response = await apiGet(summaryUrl(`/recordings/${encodeURIComponent(id)}/media-url`));
  if (!response.ok) {
    const { message } = await readErrorBody(response);
    throw new Error(typeof message === "string" && message ? message : "Failed to fetch media URL");
  }
  const data = envelopeData(await response.json().catch(() => ({})));
  return (isRecord(data) ? readText(data.mediaUrl) : undefined) || null;
}

export function useRecordingMediaUrl(id: string | number | undefined) {
  const recordingId = id === undefined ? "" : String(id);
  const query = useQuery({
    queryKey: queryKeys.recordingMediaUrl(recordingId),
    queryFn: () => getRecordingMediaUrl(recordingId),
    enabled: recordingId !== "",
    staleTime: MEDIA_URL_CACHE_MS,
    gcTime: MEDIA_URL_CACHE_MS,
  });
  return { mediaUrl: query.data ?? null, isLoading: query.isLoading, error: query.error };
}

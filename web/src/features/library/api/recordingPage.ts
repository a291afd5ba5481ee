// One page of a recordings tab: the three list requests share the answer's form and its fetch.
import { keepPreviousData, useQuery } from "@tanstack/react-query";
import { apiGet } from "../../../lib/api/client";
import { envelopeData, isRecord, readList, readNumber } from "../../../lib/api/decode";
import { queryKeys, type RecordingTab } from "../../../lib/api/keys";
import { buildListQuery, type ListQuery } from "../../../lib/api/listQuery";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { decodeRecording, type Recording } from "./recordingRecord";

export interface RecordingPage {
  items: Recording[];
  /** Recordings of the tab that match the search, over all pages. */
  total: number;
}

/** Pages are fresh and kept for five minutes. */
export const RECORDINGS_CACHE_MS = 300_000;

/** A missing list reads as an empty page, a missing count as 0. */
export function decodeRecordingPage(body: unknown): RecordingPage {
  const data = envelopeData(body);
  if (!isRecord(data)) return { items: [], total: 0 };
  const metadata = isRecord(data.metadata) ? data.metadata : {};
  return {
    items: readList(data.list, decodeRecording) ?? [],
    total: readNumber(metadata.total) ?? 0,
  };
}

export async function fetchRecordingPage(
  path: string,
  failure: string,
  query?: ListQuery,
): Promise<RecordingPage> {
  const response = await apiGet(summaryUrl(path + buildListQuery(query)));
  if (!response.ok) throw new Error(failure);
  return decodeRecordingPage(await response.json());
}

/** The query of one tab's page; the page shown before stays while the next one loads. */
export function useRecordingPageQuery(
  tab: RecordingTab,
  query: ListQuery,
  fetchPage: (query: ListQuery) => Promise<RecordingPage>,
) {
  return useQuery({
    queryKey: queryKeys.recordingsPage(tab, query),
    queryFn: () => fetchPage(query),
    staleTime: RECORDINGS_CACHE_MS,
    gcTime: RECORDINGS_CACHE_MS,
    placeholderData: keepPreviousData,
  });
}

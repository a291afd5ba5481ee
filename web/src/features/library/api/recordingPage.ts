// One page of a recordings tab: the three list requests share the answer's form, its fetch and
// the form of their cache entries.
import { queryOptions } from "@tanstack/react-query";
import { apiGet } from "../../../lib/api/client";
import { envelopeData, isRecord, readList, readNumber } from "../../../lib/api/decode";
import { queryKeys, type RecordingTab } from "../../../lib/api/keys";
import { buildListQuery, type ListQuery } from "../../../lib/api/listQuery";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { toRecordingListItem, type RecordingListItem } from "../recordingListItem";
import { decodeRecording, type Recording } from "./recordingRecord";

export interface RecordingPage {
  items: Recording[];
  /** Recordings of the tab that match the search, over all pages. */
  total: number;
}

/** A page as the lists cache and show it. */
export interface RecordingListPage {
  items: RecordingListItem[];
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

/**
 * The query of one tab's page. A tab's total and its first page share this entry, so both
 * hold the mapped items.
 */
export function recordingListQuery(
  tab: RecordingTab,
  params: ListQuery,
  fetchPage: (query: ListQuery) => Promise<RecordingPage>,
) {
  return queryOptions({
    queryKey: queryKeys.recordingsPage(tab, params),
    queryFn: async (): Promise<RecordingListPage> => {
      const page = await fetchPage(params);
      return { items: page.items.map(toRecordingListItem), total: page.total };
    },
    staleTime: RECORDINGS_CACHE_MS,
    gcTime: RECORDINGS_CACHE_MS,
  });
}

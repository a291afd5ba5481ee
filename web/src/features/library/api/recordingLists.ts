// The library's list hooks: a tab's page, the three tab totals and their prefetch.
import { keepPreviousData, useQueries, useQuery, useQueryClient } from "@tanstack/react-query";
import { useEffect, useMemo, useRef } from "react";
import type { RecordingTab } from "../../../lib/api/keys";
import type { ListQuery } from "../../../lib/api/listQuery";
import { recordingListParams, type RecordingListInput } from "../recordingSort";
import { allRecordingsQuery } from "./listAllRecordings";
import { myRecordingsQuery } from "./listRecordings";
import { sharedRecordingsQuery } from "./listSharedRecordings";

/** In the order the tabs are shown and prefetched. */
export const RECORDING_TABS: readonly RecordingTab[] = ["all", "mine", "shared"];

const TAB_QUERIES = {
  all: allRecordingsQuery,
  mine: myRecordingsQuery,
  shared: sharedRecordingsQuery,
} as const;

/** The query of one page of a tab, under ["recordings", tab, params]. */
export const recordingTabQuery = (tab: RecordingTab, params: ListQuery) => TAB_QUERIES[tab](params);

export interface RecordingsListInput extends RecordingListInput {
  activeTab: RecordingTab;
}

/**
 * The current page of the active tab. A failed request leaves `data` empty and `isError` set
 * (the screen says so and offers `refetch`) rather than reading like an empty account.
 */
export function useRecordingsList({ activeTab, ...input }: RecordingsListInput) {
  return useQuery({
    ...recordingTabQuery(activeTab, recordingListParams(input)),
    // Paging, a new tab or a new search keep the page shown before until the next one arrives.
    placeholderData: keepPreviousData,
  });
}

export type TabTotalsInput = Omit<RecordingListInput, "pageIndex">;

export interface RecordingTabTotals extends Record<RecordingTab, number> {
  /** Tabs whose request failed: their 0 is not a count. */
  failed: Record<RecordingTab, boolean>;
}

const firstPageParams = (input: TabTotalsInput) => recordingListParams({ ...input, pageIndex: 0 });

/** Each tab's number of matching recordings, 0 while absent; shares the first pages' entries. */
export function useRecordingTabTotals(input: TabTotalsInput): RecordingTabTotals {
  const params = firstPageParams(input);
  const results = useQueries({
    // Without a kept previous page: a total is its own search's or none.
    queries: RECORDING_TABS.map((tab) => recordingTabQuery(tab, params)),
  });
  const [all, mine, shared] = results;
  const allTotal = all?.data?.total ?? 0;
  const mineTotal = mine?.data?.total ?? 0;
  const sharedTotal = shared?.data?.total ?? 0;
  const allFailed = all?.isError ?? false;
  const mineFailed = mine?.isError ?? false;
  const sharedFailed = shared?.isError ?? false;
  // The same object while the numbers stand, so that the header is not drawn again for every
  // answer of the page's other requests.
  return useMemo(
    () => ({
      all: allTotal,
      mine: mineTotal,
      shared: sharedTotal,
      failed: { all: allFailed, mine: mineFailed, shared: sharedFailed },
    }),
    [allTotal, mineTotal, sharedTotal, allFailed, mineFailed, sharedFailed],
  );
}

/** Fetches the first page of every tab once per mount; later changes of the input do not. */
export function usePrefetchRecordingTabs(input: TabTotalsInput): void {
  const queryClient = useQueryClient();
  const first = useRef(input);
  useEffect(() => {
    const params = firstPageParams(first.current);
    for (const tab of RECORDING_TABS)
      void queryClient.prefetchQuery(recordingTabQuery(tab, params));
  }, [queryClient]);
}

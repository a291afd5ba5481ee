// Writes a recording's refreshed members into every cached list page that shows it, so a row
// changes in place without refetching the lists.
import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { queryKeys } from "../../lib/api/keys";
import type { RecordingListPage } from "./api/recordingPage";
import {
  patchRecordingListItem,
  type RecordingListItem,
  type RecordingPatch,
} from "./recordingListItem";

export type RecordingId = NonNullable<RecordingListItem["id"]>;
export type PatchRecordingInLists = (id: RecordingId, patch: RecordingPatch) => void;

/** The page with the item of that id patched; a page without it is answered as it is. */
export function patchRecordingPage<P extends RecordingListPage | undefined>(
  page: P,
  id: RecordingId,
  patch: RecordingPatch,
): P {
  if (!page || !Array.isArray(page.items) || !page.items.some((item) => item.id === id)) {
    return page;
  }
  return {
    ...page,
    items: page.items.map((item) => (item.id === id ? patchRecordingListItem(item, patch) : item)),
  };
}

export function patchRecordingInLists(
  queryClient: QueryClient,
  id: RecordingId,
  patch: RecordingPatch,
): void {
  queryClient.setQueriesData<RecordingListPage>({ queryKey: queryKeys.recordings() }, (page) =>
    patchRecordingPage(page, id, patch),
  );
}

export function usePatchRecordingInLists(): PatchRecordingInLists {
  const queryClient = useQueryClient();
  return useCallback(
    (id: RecordingId, patch: RecordingPatch) => patchRecordingInLists(queryClient, id, patch),
    [queryClient],
  );
}

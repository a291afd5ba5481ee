// Follows the summarisation of the in-progress recordings on the current page and refreshes
// each in place once its summary is done.
import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useEffect, useRef } from "react";
import { queryKeys } from "../../lib/api/keys";
import { checkTrackingStatus } from "../summary";
import { getPublicRecording } from "./api/getPublicRecording";
import type { RecordingListItem } from "./recordingListItem";
import { isRecordingInProgress } from "./recordingStatus";
import type { PatchRecordingInLists } from "./usePatchRecordingInLists";

export const POLL_INTERVAL_MS = 5_000;
/** At most this many recordings of a page are followed at a time. */
export const MAX_POLLED_RECORDINGS = 10;

/** The in-progress items with a tracking key, first ones first. */
export function selectPolledRecordings(items: readonly RecordingListItem[]): RecordingListItem[] {
  return items
    .filter(
      (item) =>
        item.id !== undefined &&
        isRecordingInProgress(item.status) &&
        Boolean(item.lastStatusTrackingKey),
    )
    .slice(0, MAX_POLLED_RECORDINGS);
}

interface PollEntry {
  id: NonNullable<RecordingListItem["id"]>;
  key: string | undefined;
  trackingKey: string;
  timer: ReturnType<typeof setInterval>;
  /** A poll still waiting for its answers: the next tick is skipped rather than stacked. */
  inFlight: boolean;
  stopped: boolean;
}

type Entries = Map<string, PollEntry>;

function stop(entry: PollEntry): void {
  entry.stopped = true;
  clearInterval(entry.timer);
}

async function poll(
  entry: PollEntry,
  entries: Entries,
  queryClient: QueryClient,
  patch: () => PatchRecordingInLists,
): Promise<void> {
  // A status check may take up to its 10-s time-out, longer than the period.
  if (entry.inFlight || entry.stopped) return;
  entry.inFlight = true;
  try {
    const status = await checkTrackingStatus(entry.trackingKey);
    if (!status.finished || entry.stopped) return;
    stop(entry);
    if (entries.get(String(entry.id)) === entry) entries.delete(String(entry.id));
    if (!entry.key) return;
    const recording = await getPublicRecording(entry.key).catch((error: unknown) => {
      console.warn(`[useInProgressRecordingPolling] poll failed for recording ${entry.id}:`, error);
      return null;
    });
    if (recording) {
      queryClient.setQueryData(queryKeys.recording(entry.key), recording);
      patch()(entry.id, recording);
    } else {
      // No recording came for that key (an upload's stand-in row carries its tracking key as
      // its key, or the fetch failed): the lists are fetched again instead, so the row stops
      // showing "in progress" once the service has the finished recording.
      await queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
    }
  } catch (error) {
    console.warn(`[useInProgressRecordingPolling] poll failed for recording ${entry.id}:`, error);
  } finally {
    entry.inFlight = false;
  }
}

/**
 * Polls the status of up to ten in-progress items every 5 s (and at once when the window is
 * shown again); a finished one is fetched, cached and patched into the lists.
 */
export function useInProgressRecordingPolling(
  items: readonly RecordingListItem[],
  patch: PatchRecordingInLists,
): void {
  const queryClient = useQueryClient();
  const entries = useRef<Entries>(new Map());
  const patchRef = useRef(patch);
  useEffect(() => {
    patchRef.current = patch;
  }, [patch]);

  useEffect(() => {
    const map = entries.current;
    const selected = new Map(selectPolledRecordings(items).map((item) => [String(item.id), item]));
    for (const [id, entry] of map) {
      if (!selected.has(id)) {
        stop(entry);
        map.delete(id);
      }
    }
    for (const [id, item] of selected) {
      const trackingKey = item.lastStatusTrackingKey!;
      const existing = map.get(id);
      if (existing?.trackingKey === trackingKey) continue;
      if (existing) stop(existing);
      const entry: PollEntry = {
        id: item.id!,
        key: item.key,
        trackingKey,
        inFlight: false,
        stopped: false,
        timer: setInterval(
          () => void poll(entry, map, queryClient, () => patchRef.current),
          POLL_INTERVAL_MS,
        ),
      };
      map.set(id, entry);
    }
  }, [items, queryClient]);

  useEffect(() => {
    const map = entries.current;
    const onVisibility = () => {
      if (document.hidden) return;
      for (const entry of map.values()) void poll(entry, map, queryClient, () => patchRef.current);
    };
    document.addEventListener("visibilitychange", onVisibility);
    return () => {
      document.removeEventListener("visibilitychange", onVisibility);
      for (const entry of map.values()) stop(entry);
      map.clear();
    };
  }, [queryClient]);
}

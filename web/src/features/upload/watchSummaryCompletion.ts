// Follows one accepted upload's summarisation until it ends, wherever the user goes meanwhile.
import { hashKey, type QueryClient } from "@tanstack/react-query";
import { isRequestTimeout } from "../../lib/api/client";
import { queryKeys } from "../../lib/api/keys";
import { queryClient as appQueryClient } from "../../lib/queryClient";
import { dispatchToast } from "../../components/ui/toast";
import { reportSummaryOutcome } from "../notifications";
import { checkTrackingStatus, StatusCheckError, type TrackingStatus } from "../summary";
import {
  summaryCompletedToast,
  summaryFailedToast,
  summaryNotFoundToast,
  summaryUnfinishedToast,
} from "./uploadToasts";

export const SUMMARY_POLL_MS = 30_000;
/** Past this the service mails the summary anyway; the watch stops asking. */
export const SUMMARY_WATCH_CAP_MS = 6 * 60 * 60 * 1000;

export type SummaryStatusUpdate = Pick<
  TrackingStatus,
  "success" | "finished" | "inProgress" | "progress"
>;

export interface SummaryWatchOptions {
  onStatusUpdate?: (status: SummaryStatusUpdate) => void;
  /** The summary finished with success. */
  onSuccess?: () => void;
  /** The cache whose session entry tells a logout and whose lists are refetched at the end. */
  queryClient?: QueryClient;
}

/**
 * Why a watch ended: the summary finished (either way), the service does not know the tracking
 * key, the cap passed, the user signed out, or `stop` was called.
 */
export type SummaryWatchEnd = "finished" | "not_found" | "cap" | "signed_out" | "stopped";

export interface SummaryWatch {
  stop: () => void;
  ended: Promise<SummaryWatchEnd>;
}

const isTimeout = (error: unknown) =>
  isRequestTimeout(error) || isRequestTimeout((error as { cause?: unknown } | null)?.cause);

export function watchSummaryCompletion(
  trackingKey: string,
  options: SummaryWatchOptions = {},
): SummaryWatch {
  const client = options.queryClient ?? appQueryClient;
  const maxPolls = Math.ceil(SUMMARY_WATCH_CAP_MS / SUMMARY_POLL_MS);
  const sessionHash = hashKey(queryKeys.session());
  let polls = 0;
  let inFlight = false;
  let over = false;
  let timer: ReturnType<typeof setInterval> | undefined;
  let resolveEnded: (reason: SummaryWatchEnd) => void = () => {};
  const ended = new Promise<SummaryWatchEnd>((resolve) => (resolveEnded = resolve));

  // Logout sets the session entry to null: the next user must not get this user's toasts.
  const signedOut = () => client.getQueryData(queryKeys.session()) === null;
  const unsubscribe = client.getQueryCache().subscribe((event) => {
    if (event.query.queryHash === sessionHash && signedOut()) end("signed_out");
  });

  function end(reason: SummaryWatchEnd) {
    if (over) return;
    over = true;
    clearInterval(timer);
    unsubscribe();
    resolveEnded(reason);
  }

  async function poll() {
    if (over || inFlight) return;
    if (signedOut()) return end("signed_out");
    if (polls >= maxPolls) {
      dispatchToast(summaryUnfinishedToast());
      return end("cap");
    }
    polls += 1;
    inFlight = true;
    let status: TrackingStatus;
    try {
      status = await checkTrackingStatus(trackingKey);
    } catch (error) {
      if (over) return;
      if (error instanceof StatusCheckError && error.status === 404) {
        dispatchToast(summaryNotFoundToast());
        return end("not_found");
      }
      if (isTimeout(error)) console.warn("Status check timeout, will retry on next poll:", error);
      else console.error("Error checking completion status:", error);
      return;
    } finally {
      inFlight = false;
    }
    if (over) return;
    const { success, finished, inProgress, progress } = status;
    options.onStatusUpdate?.({
      success,
      finished,
      progress,
      ...(inProgress !== undefined ? { inProgress } : {}),
    });
    if (!finished) return;
    end("finished");
    // Polled outside the cache, so the notification watcher hears of it from here.
    reportSummaryOutcome({ outcome: success ? "success" : "failed", trackingKey });
    void client.invalidateQueries({ queryKey: queryKeys.recordings() });
    if (success) {
      dispatchToast(summaryCompletedToast());
      options.onSuccess?.();
    } else {
      dispatchToast(summaryFailedToast());
    }
  }

  void poll();
  if (!over) timer = setInterval(() => void poll(), SUMMARY_POLL_MS);
  return { stop: () => end("stopped"), ended };
}

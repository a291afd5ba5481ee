// Following the summary of a stopped recording: the stop hand-off, the core's "summarize-status"
// event and the status tracking poll, as one hook of the recording provider.
import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useRef, useState } from "react";
import { translate } from "../../i18n";
import { isRequestTimeout } from "../../lib/api/client";
import { queryKeys } from "../../lib/api/keys";
import { errorText } from "../../lib/errorText";
import { SUMMARIZE_STATUS_EVENT } from "../../lib/native";
import { useNativeEvent } from "../../lib/native/useNativeEvent";
import { reportSummaryOutcome } from "../notifications";
import {
  checkTrackingStatus,
  StatusCheckError,
  type SummarizingState,
  type SummaryStatusName,
  type TrackingStatus,
} from "../summary";

export const POLL_INTERVAL_MS = 5000;
export const COMPLETED_CLEAR_MS = 3000;
/** Consecutive transport failures or 5xx answers tolerated before the follow-up gives up. */
export const MAX_TRANSIENT_FAILURES = 12;

const SUMMARY_EVENT_LOGS = {
  handler: "[summary] summarize-status handler error:",
  listen: "[summary] Failed to listen for summarize-status:",
  cleanup: "[summary] summarize-status cleanup error:",
};

export function useSummaryFollowUp() {
  const queryClient = useQueryClient();
  const [summarizingState, setSummarizingState] = useState<SummarizingState>({});
  const stateRef = useRef<SummarizingState>({});
  const latch = useRef(false);
  const lastPath = useRef<string | undefined>(undefined);
  const pending = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const clearTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  // Held here, above the routes, so that a dialog the user closed stays closed when the meeting
  // screen is opened again; every new failure opens it anew.
  const [failureDialogClosed, setFailureDialogClosed] = useState(false);

  const apply = useCallback((next: (prev: SummarizingState) => SummarizingState) => {
    const value = next(stateRef.current);
    stateRef.current = value;
    setSummarizingState(value);
  }, []);

  const applyFailure = useCallback(
    (next: (prev: SummarizingState) => SummarizingState) => {
      setFailureDialogClosed(false);
      apply(next);
    },
    [apply],
  );

  const closeFailureDialog = useCallback(() => setFailureDialogClosed(true), []);

  const cancelPending = () => {
    if (pending.current !== undefined) clearTimeout(pending.current);
    pending.current = undefined;
  };

  const resetSummary = useCallback(
    (force: boolean) => {
      if (force || stateRef.current.status !== "FAILED") {
        if (clearTimer.current !== undefined) clearTimeout(clearTimer.current);
        clearTimer.current = undefined;
        apply(() => ({}));
        setFailureDialogClosed(false);
      }
      lastPath.current = undefined;
      latch.current = false;
    },
    [apply],
  );

  /** What the stop of a recording hands over: whether the core started a summary upload. */
  const handOff = useCallback(
    (isSummarizing: boolean, localFilePath: string | undefined) => {
      lastPath.current = localFilePath;
      if (isSummarizing && !latch.current) {
        void queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
        const status = stateRef.current.status;
        // Merged: a "summarize-status" that came before this hand-off keeps its tracking key,
        // and a follow-up already under way (or finished) keeps its progress.
        if (status === undefined || status === "SUMMARIZING") {
          apply((prev) => ({
            ...prev,
            isSummarizing: true,
            status: "SUMMARIZING",
            trackingStatus: prev.trackingStatus ?? {
              success: false,
              inProgress: true,
              finished: false,
              progress: 0,
            },
          }));
        }
      } else if (stateRef.current.status !== "FAILED" && !latch.current) {
        apply(() => ({}));
      }
    },
    [apply, queryClient],
  );

  useNativeEvent(
    SUMMARIZE_STATUS_EVENT,
    (payload) => {
      if (payload.status === "FAILED") {
        latch.current = true;
        const failed = payload as { error?: string; filePath?: string };
        const filePath = failed.filePath ?? lastPath.current;
        // Polled outside the cache, so the notification watcher hears of it from here.
        const followed = stateRef.current.data?.statusConvert?.trackingKey;
        reportSummaryOutcome({
          outcome: "failed",
          ...(followed !== undefined ? { trackingKey: followed } : {}),
        });
        applyFailure(() => ({
          isSummarizing: false,
          status: "FAILED",
          ...(failed.error !== undefined ? { error: failed.error } : {}),
          ...(filePath !== undefined ? { filePath } : {}),
        }));
        return;
      }
      if (latch.current) return;
      const rest: SummarizingState = { ...stateRef.current };
      delete rest.error;
      const data = (payload as { data?: SummarizingState["data"] }).data;
      apply(() => ({
        ...rest,
        isSummarizing: payload.status === "SUMMARIZING",
        status: payload.status as SummaryStatusName,
        ...(data !== undefined ? { data } : {}),
      }));
    },
    { logs: SUMMARY_EVENT_LOGS },
  );

  useEffect(
    () => () => {
      cancelPending();
      if (clearTimer.current !== undefined) clearTimeout(clearTimer.current);
    },
    [],
  );

  const trackingKey = summarizingState.data?.statusConvert?.trackingKey;
  const following = summarizingState.isSummarizing === true;

  useEffect(() => {
    cancelPending();
    if (stateRef.current.status === "FAILED") return;
    if (!trackingKey || !following) return;
    let superseded = false;
    let transientFailures = 0;
    const schedule = () => {
      cancelPending();
      pending.current = setTimeout(() => void check(), POLL_INTERVAL_MS);
    };
    const fail = (error: string) => {
      cancelPending();
      applyFailure((prev) => ({ ...prev, isSummarizing: false, status: "FAILED", error }));
    };
    const check = async () => {
      let data: TrackingStatus;
      try {
        data = await checkTrackingStatus(trackingKey);
      } catch (error) {
        if (superseded) return;
        if (isRequestTimeout(error)) return schedule();
        if (
          error instanceof StatusCheckError &&
          error.transient &&
          ++transientFailures <= MAX_TRANSIENT_FAILURES
        ) {
          console.warn("Status check failed, will retry on next poll:", error.message);
          return schedule();
        }
        return fail(errorText(error, translate("meeting_summary_failed_default")));
      }
      if (superseded) return;
      transientFailures = 0;
      const trackingStatus = { ...data };
      if (data.finished === true) {
        cancelPending();
        reportSummaryOutcome({
          outcome: data.success === true ? "success" : "failed",
          trackingKey,
        });
        if (data.success === true) {
          apply((prev) => ({ ...prev, trackingStatus, isSummarizing: false, status: "COMPLETED" }));
          if (clearTimer.current !== undefined) clearTimeout(clearTimer.current);
          clearTimer.current = setTimeout(() => {
            clearTimer.current = undefined;
            if (stateRef.current.status === "COMPLETED") apply(() => ({}));
          }, COMPLETED_CLEAR_MS);
        } else {
          applyFailure((prev) => ({
            ...prev,
            trackingStatus,
            isSummarizing: false,
            status: "FAILED",
            error: translate("meeting_summary_failed_default"),
          }));
        }
        return;
      }
      apply((prev) => ({ ...prev, trackingStatus }));
      schedule();
    };
    void check();
    return () => {
      superseded = true;
      cancelPending();
    };
  }, [trackingKey, following, apply, applyFailure]);

  return { summarizingState, handOff, resetSummary, failureDialogClosed, closeFailureDialog };
}

// The summary of the last recording as the meeting card shows it: progress, the completion
// banner, the failure notice; plus the toasts and the failure modal that go with them.
import { CheckCircle2, X } from "lucide-react";
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useToast } from "../../components/ui/toast";
import { translate } from "../../i18n";
import type { SummarizingState } from "./summarizingState";
import { classifySummaryError } from "./classifySummaryError";
import { SummaryErrorModal } from "./SummaryErrorModal";

export function summaryPercent(progress: unknown): number {
  const n = typeof progress === "number" && Number.isFinite(progress) ? Math.round(progress) : 0;
  return Math.min(100, Math.max(0, n));
}

/** What the upload of a stopped recording is doing, as the summary follow-up tells it. */
export type UploadPhase = "uploading" | "uploaded" | "failed";

export function uploadPhase(summarizingState: SummarizingState): UploadPhase {
  const { status, data } = summarizingState;
  if (status === "FAILED") return "failed";
  // The core reports the tracking key once the summary service took the file.
  if (status === "COMPLETED" || data?.statusConvert?.trackingKey) return "uploaded";
  return "uploading";
}

/**
 * The toasts and the failure dialog of the summary. The dialog's closed flag lives with the
 * follow-up, not here: this hook goes with the meeting card, which every visit mounts anew.
 */
export function useSummaryNotices(
  summarizingState: SummarizingState,
  dialogClosed: boolean,
  onCloseDialog: () => void,
) {
  const { addToast } = useToast();
  const { status, error, filePath } = summarizingState;
  const key = status ? `${status}|${error ?? ""}|${filePath ?? ""}` : undefined;
  // An ending already there when the card mounts was announced then, or is shown by the card.
  const seen = useRef<string | undefined>(key);

  useEffect(() => {
    if (key === seen.current) return;
    seen.current = key;
    if (status === "COMPLETED") {
      addToast({
        title: translate("meeting_summary_toast_complete_title"),
        description: translate("meeting_summary_toast_complete_description"),
        type: "success",
        duration: 5000,
      });
    } else if (status === "FAILED" && !(filePath && error)) {
      addToast({
        title: translate("meeting_summary_toast_failed_title"),
        description: error || translate("meeting_summary_failed_default"),
        type: "error",
        duration: 5000,
      });
    }
  }, [key, status, error, filePath, addToast]);

  const modal =
    status === "FAILED" && filePath && error ? (
      <SummaryErrorModal
        isOpen={!dialogClosed}
        onClose={onCloseDialog}
        errorMessage={error}
        filePath={filePath}
      />
    ) : null;
  return { modal };
}

export function SummaryStatus({
  summarizingState,
  isRecording,
  onCloseNotice,
}: {
  summarizingState: SummarizingState;
  isRecording: boolean;
  onCloseNotice: () => void;
}) {
  const { t } = useTranslation();
  const { status, isSummarizing, trackingStatus, error } = summarizingState;
  if (status === "SUMMARIZING" && isSummarizing && trackingStatus && !error) {
    const p = summaryPercent(trackingStatus.progress);
    const raw = typeof trackingStatus.progress === "number" ? trackingStatus.progress : 0;
    const phase =
      raw < 70
        ? t("meeting_summary_phase_generating")
        : raw < 90
          ? t("meeting_summary_phase_finalizing")
          : t("meeting_summary_phase_almost_done");
    return (
      <div className="space-y-2 text-sm" data-testid="summary-progress">
        <p>{t("meeting_summary_started")}</p>
        <div className="flex items-center justify-between text-xs">
          <span>{phase}</span>
          <span>{p}%</span>
        </div>
        <div className="h-2 w-full overflow-hidden rounded bg-neutral-200 dark:bg-neutral-700">
          <div className="h-full bg-brand transition-all" style={{ width: `${p}%` }} />
        </div>
      </div>
    );
  }
  if (status === "COMPLETED") {
    return (
      <div
        className="flex items-center gap-2 rounded-md bg-green-100 p-2 text-sm text-green-800 dark:bg-green-900/40 dark:text-green-200"
        data-testid="summary-completed"
      >
        <CheckCircle2 className="h-4 w-4" aria-hidden />
        {t("meeting_summary_completed_banner")}
      </div>
    );
  }
  if (status === "FAILED" && error && !isRecording) {
    return (
      <div
        className="rounded-md bg-red-100 p-2 text-sm text-red-800 dark:bg-red-900/40 dark:text-red-200"
        data-testid="summary-failed"
      >
        <div className="flex items-center justify-between">
          <span className="font-medium">{t("meeting_summary_notice_title")}</span>
          <button type="button" aria-label={t("common_close")} onClick={onCloseNotice}>
            <X className="h-4 w-4" aria-hidden />
          </button>
        </div>
        <p>{classifySummaryError(error, translate).userMessage}</p>
      </div>
    );
  }
  return null;
}

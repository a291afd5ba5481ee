// What a recording shows while it is summarised, or after its summary failed.
import { AlertCircle, ChevronRight, Loader2, RotateCw } from "lucide-react";
import type { KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { Button } from "../../components/ui/button";
import { cn } from "../../lib/cn";
import { normalizeRecordingStatus, useRetryRecording } from "../library";

export interface RecordingStatusBannerProps {
  recordId: string;
  status: string | undefined;
  clickable?: boolean;
  href?: string;
  allowRetryStatusAction?: boolean;
}

export function RecordingStatusBanner({
  recordId,
  status,
  clickable = false,
  href,
  allowRetryStatusAction = false,
}: RecordingStatusBannerProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const retry = useRetryRecording();
  const state = normalizeRecordingStatus(status);
  if (state === "ready") return null;

  const opens = clickable && href !== undefined;
  const open = () => {
    if (opens) void navigate(href);
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      open();
    }
  };
  const onRetry = () => {
    if (retry.isPending) return;
    retry.mutate(recordId);
  };

  const inProgress = state === "in_progress";
  return (
    <div
      data-testid="recording-status-banner"
      data-status={state}
      {...(opens ? { role: "button", tabIndex: 0, onClick: open, onKeyDown } : {})}
      className={cn(
        "flex w-full items-center gap-3 rounded-lg border px-4 py-3 text-sm",
        inProgress
          ? "border-sky-200 bg-sky-50 dark:border-sky-900 dark:bg-sky-950"
          : "border-red-200 bg-red-50 dark:border-red-900 dark:bg-red-950",
        opens && "cursor-pointer",
      )}
    >
      <span
        className={cn(
          "inline-flex shrink-0 items-center gap-1 rounded-full px-2 py-0.5 text-xs font-medium",
          inProgress ? "bg-sky-100 text-sky-800" : "bg-red-100 text-red-800",
        )}
      >
        {inProgress ? (
          <Loader2 className="h-3 w-3 animate-spin" aria-hidden />
        ) : (
          <AlertCircle className="h-3 w-3" aria-hidden />
        )}
        {inProgress ? t("recording_status_in_progress") : t("recording_status_failed")}
      </span>
      <span className="min-w-0 flex-1">
        <strong className="font-semibold">
          {inProgress ? t("recording_status_summarizing") : t("recording_status_failed_title")}
        </strong>{" "}
        {inProgress
          ? t("recording_status_summarizing_detail")
          : t("recording_status_failed_detail")}
      </span>
      {!inProgress && allowRetryStatusAction ? (
        <Button
          variant="outline"
          size="sm"
          disabled={retry.isPending}
          onClick={(event) => {
            event.stopPropagation();
            onRetry();
          }}
          onKeyDown={(event) => event.stopPropagation()}
        >
          <RotateCw className={cn("h-3 w-3", retry.isPending && "animate-spin")} aria-hidden />
          {t("recording_retry")}
        </Button>
      ) : null}
      {inProgress && opens ? <ChevronRight className="h-4 w-4 shrink-0" aria-hidden /> : null}
    </div>
  );
}

// The header's mark of a running recording: a pulsing dot, "Recording" or "Recording paused",
// and the elapsed time.
import { useTranslation } from "react-i18next";
import { cn } from "../../lib/cn";
import { formatDuration } from "../../lib/format";
import { useOptionalRecording } from "./RecordingProvider";

export function RecordingBadge() {
  const { t } = useTranslation();
  const recording = useOptionalRecording();
  const rs = recording?.recordingState;
  if (!rs?.isRecording) return null;
  return (
    <div
      className="flex shrink-0 items-center gap-2 rounded-full bg-white/10 px-3 py-1 text-sm"
      data-testid="header-recording"
      role="status"
    >
      <span
        className={cn(
          "h-2.5 w-2.5 rounded-full animate-pulse",
          rs.isPaused ? "bg-neutral-300" : "bg-red-500",
        )}
        aria-hidden
      />
      <span>{rs.isPaused ? t("header_recording_paused") : t("header_recording_active")}</span>
      <span className="font-mono tabular-nums">{formatDuration(rs.recordingTime)}</span>
    </div>
  );
}

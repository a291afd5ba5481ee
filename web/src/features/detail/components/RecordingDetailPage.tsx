// The page of one recording by its key: loading, not found, or the detail screen.
import { Loader2 } from "lucide-react";
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { Button } from "../../../components/ui/button";
import { trackEvent } from "../../../lib/analytics";
import { paths } from "../../../lib/paths";
import { useRecordingByKey } from "../../library";
import type { Recording } from "../types";
import { RecordingDetail } from "./RecordingDetail";

/** Whole minutes since the recording was made, never below 0; null without a creation time. */
export function recordingAgeMinutes(createdAt: string | undefined, now: number): number | null {
  if (!createdAt) return null;
  const made = new Date(createdAt).getTime();
  if (Number.isNaN(made)) return null;
  return Math.max(0, Math.round((now - made) / 60_000));
}

function useSummaryViewed(recording: Recording | undefined) {
  const reported = useRef<Recording["id"] | null>(null);
  const id = recording?.id;
  const createdAt = recording?.createdAt;
  useEffect(() => {
    if (id === undefined || reported.current === id) return;
    reported.current = id;
    trackEvent("summary_viewed", {
      recording_age_minutes: recordingAgeMinutes(createdAt, Date.now()),
    });
  }, [createdAt, id]);
}

export function RecordingDetailPage({ recordingKey }: { recordingKey: string | undefined }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const query = useRecordingByKey(recordingKey);
  const recording = query.data ?? undefined;
  useSummaryViewed(recording);

  if (query.isPending && query.fetchStatus !== "idle") {
    return (
      <div className="flex min-h-[400px] items-center justify-center" role="status">
        <Loader2 className="h-8 w-8 animate-spin text-brand" aria-hidden />
      </div>
    );
  }
  if (!recording) {
    return (
      <div className="flex min-h-[400px] flex-col items-center justify-center gap-3 p-6 text-center">
        <h1 className="text-xl font-semibold">{t("detail_page_not_found_title")}</h1>
        <p className="text-sm text-neutral-500">
          {query.error?.message || t("detail_page_not_found_fallback")}
        </p>
        <Button variant="primary" onClick={() => void navigate(paths.dashboard)}>
          {t("detail_page_back_to_dashboard")}
        </Button>
      </div>
    );
  }
  return <RecordingDetail recording={recording} />;
}

// A recording whose storage upload failed for good (the core tried three times): the card says
// it stays on this computer, where, and how it can still reach the cloud.
import { CloudOff, X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { STORAGE_UPLOAD_STATUS_EVENT, type StorageUploadStatusPayload } from "../../lib/native";
import { useNativeEvent } from "../../lib/native/useNativeEvent";

const LOGS = {
  handler: "[storage] storage-upload-status handler error:",
  listen: "[storage] Failed to listen for storage-upload-status:",
  cleanup: "[storage] storage-upload-status cleanup error:",
};

/** The last failed storage upload, until it is dismissed. */
export function useStorageUploadFailure() {
  const [failure, setFailure] = useState<StorageUploadStatusPayload | null>(null);
  useNativeEvent(
    STORAGE_UPLOAD_STATUS_EVENT,
    (payload) => {
      if (payload.status === "failed") setFailure(payload);
    },
    { logs: LOGS },
  );
  return { failure, dismiss: () => setFailure(null) };
}

export function StorageUploadNotice({
  failure,
  onClose,
}: {
  failure: StorageUploadStatusPayload | null;
  onClose: () => void;
}) {
  const { t } = useTranslation();
  if (!failure) return null;
  return (
    <div
      className="space-y-1 rounded-md bg-amber-100 p-2 text-sm text-amber-900 dark:bg-amber-900/40 dark:text-amber-100"
      role="status"
      data-testid="storage-upload-failed"
    >
      <div className="flex items-center gap-2">
        <CloudOff className="h-4 w-4 shrink-0" aria-hidden />
        <span className="flex-1 font-medium">{t("meeting_storage_upload_failed_title")}</span>
        <button type="button" aria-label={t("common_close")} onClick={onClose}>
          <X className="h-4 w-4" aria-hidden />
        </button>
      </div>
      <p className="break-all">
        {t("meeting_storage_upload_failed_saved", { path: failure.fileName })}
      </p>
      <p>
        {t("meeting_storage_upload_failed_later", { screen: t("header_nav_upload_past_meeting") })}
      </p>
      <p className="text-xs opacity-80">{failure.error}</p>
    </div>
  );
}

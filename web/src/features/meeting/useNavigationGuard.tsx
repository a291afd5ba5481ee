// Keeps the user on the meeting page while a recording runs, through the app's one leave guard;
// leaving after all stops the recording first.
import { useCallback, useState } from "react";
import { useTranslation } from "react-i18next";
import { ConfirmDialog } from "../../components/ui/ConfirmDialog";
import { dispatchToast } from "../../components/ui/toast";
import { trackEvent } from "../../lib/analytics";
import { errorText } from "../../lib/errorText";
import { useLeaveGuard } from "../../lib/useLeaveGuard";
import { incompleteNotice } from "./incompleteNotice";
import { recordingErrorText, useRecording } from "../recording";

export function useNavigationGuard() {
  const { t } = useTranslation();
  const { recordingState, stopSystemAudioRecording } = useRecording();
  const guarding = recordingState.isRecording && !recordingState.isStopping;
  const [isStopping, setIsStopping] = useState(false);
  // The window's unload prompt is the recording's own, on every screen (RecordingProvider).
  const guard = useLeaveGuard(guarding);
  const showDialog = guard.asking;

  const handleConfirm = useCallback(async () => {
    if (!guard.asking) return;
    if (!recordingState.isRecording) {
      guard.proceed();
      return;
    }
    setIsStopping(true);
    trackEvent("recording_cancelled", { reason: "navigation" });
    try {
      const outcome = await stopSystemAudioRecording();
      guard.proceed();
      if (outcome.writeError) {
        dispatchToast(incompleteNotice(t, outcome.localFilePath, outcome.writeError));
      }
    } catch (error) {
      // A recording that did not stop keeps the user here, with the reason.
      console.error("Failed to stop recording during navigation:", error);
      guard.reset();
      dispatchToast({
        title: t("meeting_assistant_toast_error_title"),
        description:
          `${recordingErrorText("RECORDING_STOP_FAILED")} ${errorText(error, "")}`.trim(),
        type: "error",
        duration: 8000,
      });
    } finally {
      setIsStopping(false);
    }
  }, [guard, recordingState.isRecording, stopSystemAudioRecording, t]);

  const handleCancel = useCallback(() => guard.reset(), [guard]);

  const NavigationGuardDialog = (
    <ConfirmDialog
      open={showDialog}
      title={t("navigation_guard_title")}
      confirmText={t("navigation_guard_stop_and_leave")}
      cancelText={t("navigation_guard_stay")}
      confirmVariant="destructive"
      isLoading={isStopping}
      onConfirm={() => void handleConfirm()}
      onCancel={handleCancel}
    />
  );

  return { showDialog, isStopping, handleConfirm, handleCancel, NavigationGuardDialog };
}

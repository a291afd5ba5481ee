// Keeps the user on the meeting page while a recording runs: the window's unload prompt (which
// the desktop core also honours when the window is closed) and a confirmation for in-app moves.
import { useCallback, useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { useBlocker } from "react-router";
import { ConfirmDialog } from "../../components/ui/ConfirmDialog";
import { dispatchToast } from "../../components/ui/toast";
import { trackEvent } from "../../lib/analytics";
import { errorText } from "../../lib/errorText";
import { recordingErrorText, useRecording } from "../recording";

export function useNavigationGuard() {
  const { t } = useTranslation();
  const { recordingState, stopSystemAudioRecording } = useRecording();
  const guarding = recordingState.isRecording && !recordingState.isStopping;
  const [isStopping, setIsStopping] = useState(false);
  const blocker = useBlocker(
    ({ currentLocation, nextLocation }) =>
      guarding && currentLocation.pathname !== nextLocation.pathname,
  );
  const showDialog = blocker.state === "blocked";

  useEffect(() => {
    if (!guarding) return;
    const text = t("navigation_guard_unload");
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      event.returnValue = text;
      return text;
    };
    window.addEventListener("beforeunload", onBeforeUnload);
    return () => window.removeEventListener("beforeunload", onBeforeUnload);
  }, [guarding, t]);

  const handleConfirm = useCallback(async () => {
    if (blocker.state !== "blocked") return;
    if (!recordingState.isRecording) {
      blocker.proceed();
      return;
    }
    setIsStopping(true);
    trackEvent("recording_cancelled", { reason: "navigation" });
    try {
      await stopSystemAudioRecording();
      blocker.proceed();
    } catch (error) {
      // A recording that did not stop keeps the user here, with the reason.
      console.error("Failed to stop recording during navigation:", error);
      blocker.reset();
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
  }, [blocker, recordingState.isRecording, stopSystemAudioRecording, t]);

  const handleCancel = useCallback(() => {
    if (blocker.state === "blocked") blocker.reset();
  }, [blocker]);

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

// Keeps the user on the upload screen while an upload runs, through the app's one leave guard.
import { useTranslation } from "react-i18next";
import { ConfirmDialog } from "../../components/ui/ConfirmDialog";
import { useLeaveGuard, type LeaveGuard } from "../../lib/useLeaveGuard";

/** While `active`: the unload prompt, and back or a link to another page waits for the dialog. */
export function useUploadNavigationProtection(active: boolean): LeaveGuard {
  const { t } = useTranslation();
  return useLeaveGuard(active, t("upload_leave_unload"));
}

/** Asks before leaving a running upload; staying is the focused answer, as are Escape and the backdrop. */
export function NavigationProtectionDialog({
  open,
  onNavigateAway,
  onStay,
}: {
  open: boolean;
  onNavigateAway: () => void;
  onStay: () => void;
}) {
  const { t } = useTranslation();
  return (
    <ConfirmDialog
      open={open}
      title={t("upload_leave_title")}
      description={t("upload_leave_description")}
      confirmText={t("upload_leave_navigate_away")}
      cancelText={t("upload_leave_stay")}
      confirmVariant="destructive"
      onConfirm={onNavigateAway}
      onCancel={onStay}
    />
  );
}

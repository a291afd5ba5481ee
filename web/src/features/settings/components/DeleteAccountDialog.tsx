import { Loader2 } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Modal, ModalHeader } from "../../../components/ui/modal";

/** Asks before the account goes; nothing can be pressed while the deletion runs. */
export function DeleteAccountDialog({
  open,
  deleting,
  onConfirm,
  onClose,
}: {
  open: boolean;
  deleting: boolean;
  onConfirm: () => void;
  onClose: () => void;
}) {
  const { t } = useTranslation();
  return (
    <Modal open={open} onClose={() => !deleting && onClose()} noDescription>
      <ModalHeader
        title={t("settings_account_delete_confirm_question")}
        closeLabel={t("settings_account_delete_confirm_close")}
        closeDisabled={deleting}
      />
      <div className="mt-6 flex justify-center gap-2">
        <Button variant="destructive" disabled={deleting} onClick={onConfirm}>
          {deleting ? <Loader2 className="h-4 w-4 animate-spin" aria-hidden /> : null}
          {t("settings_account_delete_confirm_yes")}
        </Button>
        <Button variant="outline" disabled={deleting} onClick={onClose}>
          {t("settings_account_delete_confirm_no")}
        </Button>
      </div>
    </Modal>
  );
}

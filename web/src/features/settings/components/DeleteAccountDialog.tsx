import { Loader2, X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Modal, ModalTitle } from "../../../components/ui/modal";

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
    <Modal open={open} onClose={() => !deleting && onClose()} noDescription className="text-center">
      <button
        type="button"
        className="absolute top-3 right-3 cursor-pointer rounded-md p-1 text-neutral-500 hover:bg-neutral-100 disabled:opacity-50 dark:hover:bg-neutral-800"
        aria-label={t("settings_account_delete_confirm_close")}
        disabled={deleting}
        onClick={onClose}
      >
        <X className="h-4 w-4" aria-hidden />
      </button>
      <ModalTitle className="mt-4">{t("settings_account_delete_confirm_question")}</ModalTitle>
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

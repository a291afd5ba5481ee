import { Loader2 } from "lucide-react";
import { useRef } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Modal, ModalHeader } from "../../../components/ui/modal";

/**
 * Asks before the account goes; nothing can be pressed while the deletion runs. The focus starts
 * on the answer that keeps the account, so a hurried Enter deletes nothing.
 */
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
  const cancel = useRef<HTMLButtonElement>(null);
  return (
    <Modal open={open} onClose={() => !deleting && onClose()} noDescription initialFocus={cancel}>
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
        <Button ref={cancel} variant="outline" disabled={deleting} onClick={onClose}>
          {t("settings_account_delete_confirm_no")}
        </Button>
      </div>
    </Modal>
  );
}

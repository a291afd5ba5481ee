// The one question before unsaved edits are dropped: asked by "Close edit" and by leaving the page.
import { useTranslation } from "react-i18next";
import { ConfirmDialog } from "../../../components/ui/ConfirmDialog";

export function DiscardEditsDialog({
  open,
  onDiscard,
  onKeep,
}: {
  open: boolean;
  onDiscard: () => void;
  onKeep: () => void;
}) {
  const { t } = useTranslation();
  return (
    <ConfirmDialog
      open={open}
      title={t("detail_page_discard_title")}
      description={t("detail_page_discard_description")}
      confirmText={t("detail_page_discard_confirm")}
      cancelText={t("detail_page_keep_editing")}
      confirmVariant="destructive"
      onConfirm={onDiscard}
      onCancel={onKeep}
    />
  );
}

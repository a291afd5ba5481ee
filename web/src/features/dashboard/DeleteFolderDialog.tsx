// The confirmation before a folder goes; its recordings stay.
import { useTranslation } from "react-i18next";
import { ConfirmDialog } from "../../components/ui/ConfirmDialog";

export function DeleteFolderDialog({
  open,
  name,
  isDeleting,
  onConfirm,
  onClose,
}: {
  open: boolean;
  name: string;
  isDeleting: boolean;
  onConfirm: () => void;
  onClose: () => void;
}) {
  const { t } = useTranslation();
  return (
    <ConfirmDialog
      open={open}
      title={t("delete_folder_title", { name })}
      description={t("delete_folder_description")}
      cancelText={t("common_cancel")}
      confirmText={isDeleting ? t("common_deleting") : t("delete_folder_confirm")}
      confirmVariant="destructive"
      isLoading={isDeleting}
      onConfirm={onConfirm}
      onCancel={onClose}
    />
  );
}

// The confirmation before a tag leaves one recording, or the user's tags and so every recording.
import { useTranslation } from "react-i18next";
import { ConfirmDialog } from "../../../components/ui/ConfirmDialog";

export interface DeleteTagDialogProps {
  isOpen: boolean;
  tagName: string;
  onClose: () => void;
  onConfirm: () => void;
  isDeleting?: boolean | undefined;
  /**
   * The tag itself is deleted, not only taken off one recording: the text says that it leaves
   * every recording.
   */
  everywhere?: boolean | undefined;
}

export function DeleteTagDialog({
  isOpen,
  tagName,
  onClose,
  onConfirm,
  isDeleting = false,
  everywhere = false,
}: DeleteTagDialogProps) {
  const { t } = useTranslation();
  return (
    <ConfirmDialog
      open={isOpen}
      title={t("delete_tag_title", { name: tagName })}
      description={t(everywhere ? "delete_tag_everywhere" : "delete_tag_from_recording")}
      onConfirm={onConfirm}
      onCancel={onClose}
      cancelText={t("common_cancel")}
      confirmText={t(isDeleting ? "common_deleting" : "delete_tag_confirm")}
      confirmVariant="destructive"
      isLoading={isDeleting}
    />
  );
}

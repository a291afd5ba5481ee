import { Loader2 } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button, type ButtonProps } from "./button";
import { Modal, ModalDescription, ModalTitle } from "./modal";

export interface ConfirmDialogProps {
  open: boolean;
  title: string;
  description?: string;
  onConfirm: () => void;
  onCancel: () => void;
  confirmText?: string;
  cancelText?: string;
  confirmVariant?: ButtonProps["variant"];
  isLoading?: boolean;
}

/** A yes-or-no question in a dialog; Escape and the backdrop answer no. */
export function ConfirmDialog({
  open,
  title,
  description,
  onConfirm,
  onCancel,
  confirmText,
  cancelText,
  confirmVariant = "primary",
  isLoading = false,
}: ConfirmDialogProps) {
  const { t } = useTranslation();
  return (
    <Modal open={open} onClose={onCancel} noDescription={!description}>
      <ModalTitle>{title}</ModalTitle>
      {description ? (
        <ModalDescription className="mt-2 text-neutral-600 dark:text-neutral-400">
          {description}
        </ModalDescription>
      ) : null}
      <div className="mt-6 flex justify-end gap-2">
        <Button variant="outline" onClick={onCancel} disabled={isLoading}>
          {cancelText ?? t("common_no")}
        </Button>
        <Button variant={confirmVariant} onClick={onConfirm} disabled={isLoading}>
          {isLoading ? <Loader2 className="h-4 w-4 animate-spin" aria-hidden /> : null}
          {confirmText ?? t("common_yes")}
        </Button>
      </div>
    </Modal>
  );
}

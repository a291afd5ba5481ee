import { AlertCircle, Copy, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { Button } from "../../components/ui/button";
import { Modal, ModalDescription, ModalTitle } from "../../components/ui/modal";
import { translate } from "../../i18n";
import { paths } from "../../lib/paths";
import { classifySummaryError } from "./classifySummaryError";

function useCopied(): [boolean, (text: string, failure: string) => Promise<void>] {
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const copy = async (text: string, failure: string) => {
    try {
      await navigator.clipboard.writeText(text);
      setCopied(true);
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setCopied(false), 2000);
    } catch (error) {
      console.error(failure, error);
    }
  };
  return [copied, copy];
}

export function SummaryErrorModal({
  isOpen,
  onClose,
  errorMessage,
  filePath,
}: {
  isOpen: boolean;
  onClose: () => void;
  errorMessage: string;
  filePath: string;
}) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [unfolded, setUnfolded] = useState(false);
  const [errorCopied, copyError] = useCopied();
  const [pathCopied, copyPath] = useCopied();
  const classified = classifySummaryError(errorMessage, translate);
  return (
    <Modal open={isOpen} onClose={onClose} className="max-w-lg">
      <div className="flex items-start gap-3">
        <AlertCircle className="h-6 w-6 shrink-0 text-red-600" aria-hidden />
        <div className="flex-1">
          <ModalTitle>{t("summary_error_modal_title")}</ModalTitle>
          <ModalDescription>{t("summary_error_modal_subtitle")}</ModalDescription>
        </div>
        <button type="button" aria-label={t("common_close")} onClick={onClose}>
          <X className="h-5 w-5" aria-hidden />
        </button>
      </div>
      <div className="mt-4 space-y-3 text-sm">
        <div>
          <div className="font-medium">{t("summary_error_modal_what_happened")}</div>
          <p data-testid="summary-error-message">{classified.userMessage}</p>
        </div>
        {classified.suggestion ? (
          <div>
            <div className="font-medium">{t("summary_error_modal_what_you_can_do")}</div>
            <p>{classified.suggestion}</p>
          </div>
        ) : null}
        <div>
          <button
            type="button"
            className="font-medium underline"
            onClick={() => setUnfolded((v) => !v)}
          >
            {t("summary_error_modal_technical_details")}
          </button>
          {unfolded ? (
            <div className="mt-1 flex items-start gap-2">
              <code className="block flex-1 rounded bg-neutral-100 p-2 text-xs break-all dark:bg-neutral-800">
                {classified.technicalDetails}
              </code>
              <button
                type="button"
                title={
                  errorCopied
                    ? t("summary_error_modal_copied")
                    : t("summary_error_modal_copy_error")
                }
                onClick={() => void copyError(classified.technicalDetails, "Failed to copy error:")}
              >
                <Copy className="h-4 w-4" aria-hidden />
              </button>
            </div>
          ) : null}
        </div>
        <div>
          <div className="font-medium">{t("summary_error_modal_file_path")}</div>
          <div className="mt-1 flex items-start gap-2">
            <code
              className="block flex-1 rounded bg-neutral-100 p-2 text-xs break-all dark:bg-neutral-800"
              data-testid="summary-error-path"
            >
              {filePath}
            </code>
            <button
              type="button"
              title={
                pathCopied ? t("summary_error_modal_copied") : t("summary_error_modal_copy_path")
              }
              onClick={() => void copyPath(filePath, "Failed to copy path:")}
            >
              <Copy className="h-4 w-4" aria-hidden />
            </button>
          </div>
        </div>
      </div>
      <div className="mt-6 flex justify-end gap-2">
        <Button variant="outline" onClick={onClose}>
          {t("common_close")}
        </Button>
        <Button
          variant="primary"
          onClick={() => {
            onClose();
            void navigate(paths.upload);
          }}
        >
          {t("summary_error_modal_upload_manually")}
        </Button>
      </div>
    </Modal>
  );
}

import { Check, Copy } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Modal, ModalDescription, ModalHeader } from "../../../components/ui/modal";
import { useToastActions } from "../../../components/ui/toast";
import { writeClipboardText } from "../../sharing";

export const COPIED_MS = 2_000;

/** The diagnostic text to read and copy; `build` makes it anew each time. */
export function DiagnosticInfoDialog({
  open,
  onClose,
  build,
}: {
  open: boolean;
  onClose: () => void;
  build: () => string;
}) {
  const { t } = useTranslation();
  const toast = useToastActions();
  const [copied, setCopied] = useState(false);

  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);

  const copy = async () => {
    if (await writeClipboardText(build())) {
      setCopied(true);
      toast.success(t("settings_about_toast_diag_copied_title"), {
        description: t("settings_about_toast_diag_copied_description"),
      });
    } else {
      console.error("Failed to copy diagnostic info:", "the clipboard refused the text");
      toast.error(t("settings_about_toast_diag_copy_failed_title"), {
        description: t("settings_about_toast_diag_copy_failed_description"),
      });
    }
  };

  return (
    <Modal open={open} onClose={onClose} className="max-w-xl" overlayClassName="backdrop-blur-sm">
      <ModalHeader
        title={t("settings_about_diagnostic_title")}
        closeLabel={t("settings_about_diagnostic_close_aria_label")}
      />
      <ModalDescription className="mt-1">
        {t("settings_about_diagnostic_description")}
      </ModalDescription>
      <pre
        className="mt-4 overflow-x-auto rounded-lg bg-neutral-100 p-3 font-mono text-xs leading-relaxed dark:bg-neutral-800"
        data-testid="diagnostic-text"
      >
        {open ? build() : ""}
      </pre>
      <div className="mt-4 flex justify-end">
        <Button variant="primary" onClick={() => void copy()}>
          {copied ? (
            <Check className="h-4 w-4" aria-hidden />
          ) : (
            <Copy className="h-4 w-4" aria-hidden />
          )}
          {copied ? t("settings_about_diagnostic_copied") : t("settings_about_diagnostic_copy")}
        </Button>
      </div>
    </Modal>
  );
}

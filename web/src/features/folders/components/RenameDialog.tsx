// The rename dialog of folders and tags: one shape, two sets of texts.
import { Loader2, X } from "lucide-react";
import { useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Field } from "../../../components/ui/field";
import { Input } from "../../../components/ui/input";
import { Modal, ModalClose, ModalTitle } from "../../../components/ui/modal";
import type { TranslationKey } from "../../../i18n";

export interface RenameDialogProps {
  isOpen: boolean;
  initialName: string;
  onClose: () => void;
  /** Gets the trimmed name; the caller closes the dialog once its call succeeded. */
  onSubmit: (name: string) => unknown;
  isSubmitting?: boolean | undefined;
  canSubmit?: boolean | undefined;
}

interface RenameTexts {
  title: TranslationKey;
  close: TranslationKey;
  label: TranslationKey;
}

function RenameDialog({
  texts,
  isOpen,
  initialName,
  onClose,
  onSubmit,
  isSubmitting = false,
  canSubmit = true,
}: RenameDialogProps & { texts: RenameTexts }) {
  const field = useRef<HTMLInputElement>(null);
  return (
    <Modal open={isOpen} onClose={onClose} noDescription initialFocus={field}>
      {/* The body leaves the page on closing, so each opening starts from `initialName`. */}
      <RenameBody
        texts={texts}
        field={field}
        initialName={initialName}
        onClose={onClose}
        onSubmit={onSubmit}
        isSubmitting={isSubmitting}
        canSubmit={canSubmit}
      />
    </Modal>
  );
}

function RenameBody({
  texts,
  field,
  initialName,
  onClose,
  onSubmit,
  isSubmitting,
  canSubmit,
}: Omit<RenameDialogProps, "isOpen"> & {
  texts: RenameTexts;
  field: React.RefObject<HTMLInputElement | null>;
}) {
  const { t } = useTranslation();
  const [name, setName] = useState(initialName);
  const trimmed = name.trim();
  const submit = async () => {
    try {
      await onSubmit(trimmed);
    } catch {
      // The failed call has shown its toast; the dialog stays open with the name typed.
    }
  };
  return (
    <>
      <div className="flex items-start justify-between gap-4">
        <ModalTitle>{t(texts.title)}</ModalTitle>
        <ModalClose asChild>
          <Button variant="ghost" size="icon" aria-label={t(texts.close)} className="-mt-2 -mr-2">
            <X className="h-4 w-4" aria-hidden />
          </Button>
        </ModalClose>
      </div>
      <Field label={t(texts.label)} className="mt-4 space-y-1">
        <Input ref={field} value={name} onChange={(event) => setName(event.target.value)} />
      </Field>
      <div className="mt-6 flex justify-end gap-2">
        <Button variant="outline" onClick={onClose}>
          {t("common_cancel")}
        </Button>
        <Button
          variant="primary"
          disabled={!trimmed || isSubmitting || !canSubmit}
          onClick={() => void submit()}
        >
          {isSubmitting ? <Loader2 className="h-4 w-4 animate-spin" aria-hidden /> : null}
          {t(isSubmitting ? "rename_submitting" : "rename_submit")}
        </Button>
      </div>
    </>
  );
}

const FOLDER_TEXTS: RenameTexts = {
  title: "rename_folder_title",
  close: "rename_folder_close",
  label: "rename_folder_label",
};

const TAG_TEXTS: RenameTexts = {
  title: "rename_tag_title",
  close: "rename_tag_close",
  label: "rename_tag_label",
};

export function RenameFolderDialog(props: RenameDialogProps) {
  return <RenameDialog texts={FOLDER_TEXTS} {...props} />;
}

export function RenameTagDialog(props: RenameDialogProps) {
  return <RenameDialog texts={TAG_TEXTS} {...props} />;
}

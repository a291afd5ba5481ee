// A new top-level folder by name. Only the name reaches the service, so no subfolder fields
// are offered: they would be checked and then lost.
import { X } from "lucide-react";
import { memo, useEffect, useRef } from "react";
import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Field } from "../../components/ui/field";
import { Form } from "../../components/ui/form";
import { Input } from "../../components/ui/input";
import { Modal, ModalClose, ModalTitle } from "../../components/ui/modal";
import { useCreateFolder, type Folder } from "../folders";

export const FOLDER_NAME_MAX = 120;

// Memoised: it stays mounted, closed, under pages that draw again for every answer of their lists.
export const CreateFolderDialog = memo(function CreateFolderDialog({
  isOpen,
  onClose,
  onSuccess,
}: {
  isOpen: boolean;
  onClose: () => void;
  onSuccess: (folder: Folder | undefined) => void;
}) {
  const { t } = useTranslation();
  const { createFolder, isCreating } = useCreateFolder();
  const form = useForm<{ name: string }>({ mode: "onChange", defaultValues: { name: "" } });
  const { errors, isValid } = form.formState;
  // The name is all the dialog asks: the focus starts there.
  const nameField = useRef<HTMLInputElement | null>(null);
  const name = form.register("name", {
    required: t("create_folder_name_required"),
    validate: (value) => value.trim() !== "" || t("create_folder_name_blank"),
    maxLength: {
      value: FOLDER_NAME_MAX,
      message: t("create_folder_name_too_long", { count: FOLDER_NAME_MAX }),
    },
  });

  useEffect(() => {
    if (!isOpen) form.reset({ name: "" });
  }, [isOpen, form]);

  const submit = async ({ name }: { name: string }) => {
    try {
      const answer = await createFolder({ name: name.trim() });
      onSuccess(answer.data);
    } catch {
      // The failure's toast is shown by the mutation; the dialog stays for another try.
    }
  };

  return (
    <Modal
      open={isOpen}
      onClose={onClose}
      noDescription
      className="max-w-lg"
      initialFocus={nameField}
    >
      <div className="flex items-start justify-between gap-4">
        <ModalTitle>{t("create_folder_title")}</ModalTitle>
        <ModalClose asChild>
          <Button variant="ghost" size="icon" aria-label={t("common_close")} disabled={isCreating}>
            <X className="h-4 w-4" aria-hidden />
          </Button>
        </ModalClose>
      </div>
      <Form form={form} onSubmit={submit} className="mt-4 flex flex-col gap-4">
        <Field label={t("create_folder_name_label")} error={errors.name?.message}>
          <Input
            placeholder={t("create_folder_name_placeholder")}
            disabled={isCreating}
            {...name}
            ref={(element) => {
              name.ref(element);
              nameField.current = element;
            }}
          />
        </Field>
        <div className="flex justify-end gap-2">
          <Button variant="outline" onClick={onClose} disabled={isCreating}>
            {t("create_folder_cancel")}
          </Button>
          <Button type="submit" variant="primary" disabled={!isValid || isCreating}>
            {isCreating ? t("create_folder_adding") : t("create_folder_add")}
          </Button>
        </div>
      </Form>
    </Modal>
  );
});

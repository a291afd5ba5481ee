import { ExternalLink } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Modal, ModalDescription, ModalHeader } from "../../../components/ui/modal";
import { LICENSES } from "../licenses";

/** The open-source components with their licences; a row opens the project's page. */
export function LicensesDialog({
  open,
  onClose,
  onOpenLink,
}: {
  open: boolean;
  onClose: () => void;
  onOpenLink: (url: string) => void;
}) {
  const { t } = useTranslation();
  return (
    <Modal open={open} onClose={onClose} className="max-w-lg">
      <ModalHeader title={t("settings_about_licenses_title")} closeLabel={t("close")} />
      <ModalDescription className="mt-1">{t("settings_about_licenses_intro")}</ModalDescription>
      <ul className="mt-4 max-h-80 divide-y divide-neutral-100 overflow-y-auto rounded-lg border border-neutral-200 dark:divide-neutral-800 dark:border-neutral-800">
        {LICENSES.map(({ name, license, url }) => (
          <li key={name}>
            <button
              type="button"
              disabled={!url}
              onClick={() => url && onOpenLink(url)}
              className="flex w-full cursor-pointer items-center justify-between gap-3 px-3 py-2 text-left text-sm hover:bg-neutral-50 disabled:cursor-default disabled:hover:bg-transparent dark:hover:bg-neutral-800"
            >
              <span className="font-medium">{name}</span>
              <span className="flex items-center gap-2 text-xs text-neutral-500">
                {license}
                {url ? <ExternalLink className="h-3 w-3" aria-hidden /> : null}
              </span>
            </button>
          </li>
        ))}
      </ul>
      <p className="mt-4 text-xs text-neutral-500">{t("settings_about_licenses_footer")}</p>
    </Modal>
  );
}

import { useTranslation } from "react-i18next";

/** The update state of this run, in the settings screen's About tab. */
export function UpdateCard() {
  const { t } = useTranslation();
  return (
    <p className="text-sm text-neutral-500">{t("settings_about_updates_status_description")}</p>
  );
}

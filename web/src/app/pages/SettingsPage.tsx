import { useTranslation } from "react-i18next";
import { TagsSettingsSection } from "../../features/folders";
import { UpdateCard } from "../../features/updater";
import { PageLayout } from "../layout/PageLayout";

/** The settings screen; for now it holds the management of the user's tags and the updates. */
export function SettingsPage() {
  const { t } = useTranslation();
  return (
    <PageLayout showRootSidebar={false}>
      <div className="mx-auto max-w-3xl space-y-6 p-8">
        <h1 className="text-2xl font-semibold" data-testid="page-title">
          {t("header_nav_settings")}
        </h1>
        <TagsSettingsSection />
        <UpdateCard />
      </div>
    </PageLayout>
  );
}

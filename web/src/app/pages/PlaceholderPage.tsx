import { useTranslation } from "react-i18next";
import type { TranslationKey } from "../../i18n";
import { PageLayout } from "../layout/PageLayout";

/** A page whose screen is still to come: the frame and its title. */
export function PlaceholderPage({
  title,
  showRootSidebar = true,
}: {
  title: TranslationKey;
  showRootSidebar?: boolean;
}) {
  const { t } = useTranslation();
  return (
    <PageLayout showRootSidebar={showRootSidebar}>
      <div className="p-8">
        <h1 className="text-2xl font-semibold" data-testid="page-title">
          {t(title)}
        </h1>
      </div>
    </PageLayout>
  );
}

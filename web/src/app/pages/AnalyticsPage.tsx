// The analytics screen: the plan and its usage, then either the first-run panel or the
// statistics of the user's meetings.
import { useTranslation } from "react-i18next";
import {
  AtAGlanceCard,
  CadenceCard,
  FirstRunHero,
  firstRunTier,
  HeatmapCard,
  PlanUsageCard,
  SharesRecommendationsCard,
  showsFirstRun,
  SourcesCollaboratorsCard,
  TagsFoldersCard,
  TopicsSourceRateCard,
  useFirstRunHeroDismissed,
  useInsights,
  useUsage,
} from "../../features/analytics";
import { PageHeading } from "../../components/ui/pageHeading";
import { PageLayout } from "../layout/PageLayout";

export function AnalyticsPage() {
  const { t } = useTranslation();
  const insights = useInsights();
  const usage = useUsage();
  const { dismissed, dismiss } = useFirstRunHeroDismissed();
  const firstRun = showsFirstRun(insights.data, usage.data, dismissed);
  return (
    <PageLayout>
      <div className="mx-auto flex max-w-6xl flex-col gap-5 p-6">
        <PageHeading title={t("analytics_page_title")} subtitle={t("analytics_page_subtitle")} />
        <PlanUsageCard usage={usage} />
        {firstRun ? (
          <FirstRunHero tier={firstRunTier(insights.data?.daysWithQai)} onDismiss={dismiss} />
        ) : (
          <>
            <AtAGlanceCard insights={insights} />
            <CadenceCard insights={insights.data} />
            <HeatmapCard insights={insights.data} />
            <SourcesCollaboratorsCard insights={insights.data} />
            <TagsFoldersCard insights={insights.data} />
            <TopicsSourceRateCard insights={insights.data} />
            <SharesRecommendationsCard insights={insights} usage={usage} />
          </>
        )}
      </div>
    </PageLayout>
  );
}

// What the rest of the interface uses of the analytics screen.
export { fetchInsights, useInsights } from "./api/fetchInsights";
export { fetchUsage, useUsage } from "./api/fetchUsage";
export type { Insights, Usage } from "./api/insightsRecord";
export { requireInsightsService, throwInsightsError } from "./api/insightsService";
export type { QueryView } from "./api/queryView";
export { AtAGlanceCard, StatTile } from "./components/AtAGlanceCard";
export { CadenceCard, CadenceSparkline } from "./components/CadenceCard";
export { FirstRunHero } from "./components/FirstRunHero";
export { HeatmapCard } from "./components/HeatmapCard";
export { PlanUsageCard, UsageBar } from "./components/PlanUsageCard";
export { SharesRecommendationsCard } from "./components/SharesRecommendationsCard";
export { SourcesCollaboratorsCard } from "./components/SourcesCollaboratorsCard";
export { TagsFoldersCard } from "./components/TagsFoldersCard";
export { TopicsSourceRateCard } from "./components/TopicsSourceRateCard";
export { exhaustionText, firstRunTier, showsFirstRun, sourceLabel, usagePercent } from "./formulas";
export { useFirstRunHeroDismissed } from "./useFirstRunHeroDismissed";

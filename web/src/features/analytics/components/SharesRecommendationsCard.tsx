// Summaries shared to connectors, and connectors other users have.
import { useTranslation } from "react-i18next";
import { Chip } from "../../../components/ui/chip";
import { formatShortDuration } from "../../../lib/format";
import { NO_SHARES, type Insights, type Usage } from "../api/insightsRecord";
import type { QueryView } from "../api/queryView";
import { byCountDescending, sourceLabel } from "../formulas";
import { EmptyText, SplitCard } from "./Card";

export function SharesRecommendationsCard({
  insights,
  usage,
}: {
  insights: QueryView<Insights>;
  usage: QueryView<Usage>;
}) {
  const { t } = useTranslation();
  if (insights.isLoading && usage.isLoading) return null;
  const shares = insights.data?.integrationShares ?? NO_SHARES;
  const types = byCountDescending(shares.byType);
  const recommendations = usage.data?.recommendations.connectors ?? [];
  const shared = (
    <>
      <p className="mb-2 text-sm">{t("analytics_shares_count", { count: shares.total })}</p>
      {types.length === 0 ? (
        <EmptyText>{t("analytics_shares_empty")}</EmptyText>
      ) : (
        <>
          <div className="flex flex-wrap gap-2">
            {types.map(([type, count]) => (
              <Chip key={type} label={`${sourceLabel(type, t)} ${count}`} />
            ))}
          </div>
          {shares.avgTimeToShareSeconds !== null ? (
            <p className="mt-2 text-sm text-neutral-500">
              {`${t("analytics_shares_avg_time")} ${formatShortDuration(shares.avgTimeToShareSeconds)}`}
            </p>
          ) : null}
        </>
      )}
    </>
  );
  const suggested =
    recommendations.length === 0 ? (
      <EmptyText>{t("analytics_recommendations_empty")}</EmptyText>
    ) : (
      <ul className="space-y-1 text-sm">
        {recommendations.map((connector, i) => (
          <li key={connector.type + i} className="flex justify-between gap-2">
            <span>{sourceLabel(connector.type, t)}</span>
            <span className="text-neutral-500">
              {t("analytics_recommendations_users", { count: connector.popularity })}
            </span>
          </li>
        ))}
      </ul>
    );
  return (
    <SplitCard
      panels={[
        { title: t("analytics_shares_title"), body: shared },
        { title: t("analytics_recommendations_title"), body: suggested },
      ]}
    />
  );
}

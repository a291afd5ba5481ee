// What meetings keep coming back to, and how many action items each source yields.
import { useTranslation } from "react-i18next";
import { Chip } from "../../../components/ui/chip";
import type { Insights } from "../api/insightsRecord";
import { sourceLabel, topicFontSize } from "../formulas";
import { EmptyText, SplitCard } from "./Card";

export function TopicsSourceRateCard({ insights }: { insights: Insights | null }) {
  const { t } = useTranslation();
  if (!insights) return null;
  const { topics, perSourceActionItemRate: rates } = insights;
  if (topics.length === 0 && rates.length === 0) return null;
  const topicChips =
    topics.length === 0 ? (
      <EmptyText>{t("analytics_topics_empty")}</EmptyText>
    ) : (
      <div className="flex flex-wrap items-center gap-2">
        {topics.map((topic, i) => (
          <Chip
            key={topic.topic + i}
            label={`${topic.topic} ${topic.count}`}
            style={{ fontSize: `${topicFontSize(topic.count)}px` }}
          />
        ))}
      </div>
    );
  const table =
    rates.length === 0 ? (
      <EmptyText>{t("analytics_source_rate_empty")}</EmptyText>
    ) : (
      <table className="w-full text-left text-sm">
        <thead className="text-xs text-neutral-500">
          <tr>
            <th className="font-medium">{t("analytics_source_rate_column_source")}</th>
            <th className="font-medium">{t("analytics_source_rate_column_meetings")}</th>
            <th className="font-medium">{t("analytics_source_rate_column_action_items")}</th>
            <th className="font-medium">{t("analytics_source_rate_column_average")}</th>
          </tr>
        </thead>
        <tbody>
          {rates.map((rate, i) => (
            <tr key={rate.source + i}>
              <td>{sourceLabel(rate.source, t)}</td>
              <td className="tabular-nums">{rate.meetings}</td>
              <td className="tabular-nums">{rate.actionItems}</td>
              <td className="tabular-nums">{rate.avgPerMeeting}</td>
            </tr>
          ))}
        </tbody>
      </table>
    );
  return (
    <SplitCard
      panels={[
        { title: t("analytics_topics_title"), body: topicChips },
        { title: t("analytics_source_rate_title"), body: table },
      ]}
    />
  );
}

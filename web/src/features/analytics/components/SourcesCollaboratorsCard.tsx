// Where meetings come from and who is in them most.
import { useTranslation } from "react-i18next";
import type { Insights } from "../api/insightsRecord";
import { byCountDescending, initials, sharePercent, sourceLabel } from "../formulas";
import { EmptyText, SplitCard } from "./Card";

export function SourcesCollaboratorsCard({ insights }: { insights: Insights | null }) {
  const { t } = useTranslation();
  if (!insights) return null;
  const sources = byCountDescending(insights.meetings.bySource);
  const collaborators = insights.topCollaborators;
  if (sources.length === 0 && collaborators.length === 0) return null;
  const total = sources.reduce((sum, [, count]) => sum + count, 0);
  const sourceList =
    sources.length === 0 ? (
      <EmptyText>{t("analytics_sources_empty")}</EmptyText>
    ) : (
      <ul className="space-y-2">
        {sources.map(([source, count]) => (
          <li key={source}>
            <div className="flex justify-between text-sm">
              <span>{sourceLabel(source, t)}</span>
              <span className="tabular-nums">{count}</span>
            </div>
            <div className="h-1.5 rounded-full bg-neutral-100 dark:bg-neutral-800">
              <div
                className="h-full rounded-full bg-teal-600"
                style={{ width: `${sharePercent(count, total)}%` }}
              />
            </div>
          </li>
        ))}
      </ul>
    );
  const people =
    collaborators.length === 0 ? (
      <EmptyText>{t("analytics_collaborators_empty")}</EmptyText>
    ) : (
      <ul className="space-y-2">
        {collaborators.map((person, i) => (
          <li key={person.name + i} className="flex items-center gap-3 text-sm">
            <span
              aria-hidden="true"
              className="flex size-8 items-center justify-center rounded-full bg-teal-100 text-xs font-semibold text-teal-800"
            >
              {initials(person.name)}
            </span>
            <span className="flex-1">{person.name}</span>
            <span className="text-neutral-500">
              {t("analytics_collaborators_meetings", { count: person.count })}
            </span>
          </li>
        ))}
      </ul>
    );
  return (
    <SplitCard
      panels={[
        { title: t("analytics_sources_title"), body: sourceList },
        { title: t("analytics_collaborators_title"), body: people },
      ]}
    />
  );
}

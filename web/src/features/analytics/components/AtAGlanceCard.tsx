// Four headline figures and the sentence about what was transcribed.
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Chip } from "../../../components/ui/chip";
import { formatWeekDate } from "../../../lib/format";
import type { Insights } from "../api/insightsRecord";
import type { QueryView } from "../api/queryView";
import { Card, FailedCard, LoadingCard } from "./Card";

export function StatTile({
  label,
  mark,
  value,
  detail,
}: {
  label: string;
  mark?: ReactNode;
  value: ReactNode;
  detail: string;
}) {
  return (
    <div
      role="group"
      aria-label={label}
      className="rounded-lg border border-neutral-200 p-4 dark:border-neutral-800"
    >
      <div className="flex items-center gap-1 text-xs font-medium text-neutral-500">
        {mark ? <span aria-hidden="true">{mark}</span> : null}
        <span>{label}</span>
      </div>
      <div className="mt-1 text-2xl font-semibold tabular-nums" data-testid="stat-value">
        {value}
      </div>
      <p className="mt-1 text-xs text-neutral-500" data-testid="stat-detail">
        {detail}
      </p>
    </div>
  );
}

/** "+8.5" for a rise; a fall carries its own minus. */
const signed = (delta: number) => (delta > 0 ? "+" : "");

export function AtAGlanceCard({ insights }: { insights: QueryView<Insights> }) {
  const { t } = useTranslation();
  const title = t("analytics_glance_title");
  if (insights.isLoading) return <LoadingCard title={title} />;
  if (!insights.data) return <FailedCard title={title} error={insights.error} />;
  const d = insights.data;
  const { meetings, hoursCovered: hours, actionItems, transcript } = d;

  const sentence: string[] = [];
  if (transcript.estimatedWords > 0) {
    sentence.push(
      t("analytics_transcribed_intro"),
      t("analytics_transcribed_words", { count: transcript.estimatedWords }),
      t("analytics_transcribed_middle"),
      t("analytics_transcribed_pages", { count: transcript.estimatedPages }),
      t("analytics_transcribed_outro"),
    );
    if (d.daysWithQai !== null)
      sentence.push(t("analytics_days_with_qai", { count: d.daysWithQai }));
    if (d.personalBestWeek)
      sentence.push(
        t("analytics_best_week", {
          count: d.personalBestWeek.count,
          date: formatWeekDate(d.personalBestWeek.weekStart),
        }),
      );
  }

  return (
    <Card title={title}>
      <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
        <StatTile
          label={t("analytics_glance_hours_label")}
          mark="⏱️"
          value={hours.inRange}
          detail={
            hours.coveredRecordingsInRange === 0
              ? t("analytics_glance_hours_empty")
              : t("analytics_glance_hours_detail", {
                  total: hours.total,
                  count: hours.coveredRecordingsInRange,
                })
          }
        />
        <StatTile
          label={t("analytics_glance_meetings_label")}
          value={meetings.inRange}
          detail={
            meetings.weekOverWeekDelta !== 0
              ? t("analytics_glance_meetings_delta", {
                  sign: signed(meetings.weekOverWeekDelta),
                  delta: meetings.weekOverWeekDelta,
                })
              : t("analytics_glance_meetings_detail", {
                  total: meetings.total,
                  avg: meetings.avgPerWeek,
                })
          }
        />
        <StatTile
          label={t("analytics_glance_action_items_label")}
          value={actionItems.extracted}
          detail={t("analytics_glance_action_items_detail", {
            avg: actionItems.avgPerMeeting,
            pct: actionItems.pctMeetingsWithAi,
          })}
        />
        <StatTile
          label={t("analytics_glance_streak_label")}
          value={d.streakWeeks}
          detail={t("analytics_glance_best_streak", { count: d.bestStreakWeeks })}
        />
      </div>
      {sentence.length > 0 ? (
        <p
          className="mt-4 text-sm text-neutral-600 dark:text-neutral-300"
          data-testid="transcribed"
        >
          {sentence.join(" ")}
        </p>
      ) : null}
      {d.languagesHandled.length > 0 ? (
        <div className="mt-3 flex flex-wrap items-center gap-2 text-sm">
          <span>{t("analytics_languages_handled")}</span>
          {d.languagesHandled.map((language) => (
            <Chip key={language.code} label={`${language.code.toUpperCase()} ${language.count}`} />
          ))}
        </div>
      ) : null}
    </Card>
  );
}

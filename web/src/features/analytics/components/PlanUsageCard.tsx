// The plan and how much of its limits is used.
import { useTranslation } from "react-i18next";
import { ProgressBar } from "../../../components/ui/progressBar";
import { formatLocalDate } from "../../../lib/format";
import type { QueryView } from "../api/queryView";
import type { Usage } from "../api/insightsRecord";
import { barTone, barWidth, exhaustionText, usagePercent, type BarTone } from "../formulas";
import { Card, FailedCard, LoadingCard } from "./Card";

const TONE: Record<BarTone, string> = {
  red: "bg-red-500",
  amber: "bg-amber-500",
  teal: "bg-teal-600",
};

export function UsageBar({
  label,
  used,
  max,
  percent,
  note,
}: {
  label: string;
  used: number;
  max: number | null;
  percent: number;
  note?: string;
}) {
  return (
    <div>
      <div className="mb-1 flex items-baseline justify-between gap-2 text-sm">
        <span className="font-medium">{label}</span>
        <span className="tabular-nums" data-testid="usage-value">
          {max === null ? used : `${used} / ${max}`}
        </span>
      </div>
      <ProgressBar
        label={label}
        percent={barWidth(percent)}
        barClassName={TONE[barTone(percent)]}
      />
      {note ? <p className="mt-1 text-xs text-neutral-500">{note}</p> : null}
    </div>
  );
}

export function PlanUsageCard({ usage }: { usage: QueryView<Usage> }) {
  const { t } = useTranslation();
  const title = t("analytics_plan_title");
  if (usage.isLoading) return <LoadingCard title={title} />;
  if (!usage.data) return <FailedCard title={title} error={usage.error} />;
  const { plan, usage: used } = usage.data;
  const planLine = [
    plan.name,
    plan.interval,
    plan.currentPeriodEnd
      ? t("analytics_plan_resets", { date: formatLocalDate(plan.currentPeriodEnd) })
      : undefined,
    plan.cancelAtPeriodEnd ? t("analytics_plan_cancels") : undefined,
  ]
    .filter(Boolean)
    .join(" · ");
  const meetings = used.meetings;
  const exhaustion = exhaustionText(meetings.projectedExhaustionDate, meetings.windowEnd, t);
  const note = exhaustion
    ? t("analytics_usage_elapsed_exhaustion", { pct: meetings.pctElapsed, exhaustion })
    : t("analytics_usage_elapsed", { pct: meetings.pctElapsed });
  return (
    <Card
      title={title}
      aside={
        <span className="text-sm text-neutral-500" data-testid="plan-line">
          {planLine}
        </span>
      }
    >
      <div className="grid gap-5 md:grid-cols-2">
        <UsageBar
          label={t("analytics_usage_connectors")}
          used={used.connectors.used}
          max={used.connectors.max}
          percent={usagePercent(used.connectors.used, used.connectors.max)}
        />
        <UsageBar
          label={t("analytics_usage_meetings")}
          used={meetings.used}
          max={meetings.max}
          percent={meetings.pctConsumed}
          note={note}
        />
      </div>
    </Card>
  );
}

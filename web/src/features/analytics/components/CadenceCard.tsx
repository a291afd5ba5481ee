// Meetings per week as a small line drawing.
import { useTranslation } from "react-i18next";
import { formatWeekDate } from "../../../lib/format";
import type { Insights } from "../api/insightsRecord";
import { CADENCE_HEIGHT, CADENCE_WIDTH, cadenceGeometry } from "../formulas";
import { Card } from "./Card";

const TEAL = "#0d9488";

export function CadenceSparkline({ cadence }: { cadence: Insights["cadence"] }) {
  const { t } = useTranslation();
  const { points, line, area } = cadenceGeometry(cadence.map((week) => week.count));
  return (
    <svg
      viewBox={`0 0 ${CADENCE_WIDTH} ${CADENCE_HEIGHT}`}
      className="block h-auto w-full"
      role="img"
      aria-label={t("analytics_cadence_title")}
    >
      <path d={area} fill="rgba(13,148,136,0.15)" stroke="none" />
      <path d={line} fill="none" stroke={TEAL} strokeWidth={2} />
      {points.map((point, i) => {
        const week = cadence[i];
        if (!week) return null;
        return (
          <circle key={week.weekStart + i} cx={point.x} cy={point.y} r={3} fill={TEAL}>
            <title>
              {t("analytics_cadence_point", {
                date: formatWeekDate(week.weekStart),
                count: week.count,
              })}
            </title>
          </circle>
        );
      })}
    </svg>
  );
}

export function CadenceCard({ insights }: { insights: Insights | null }) {
  const { t } = useTranslation();
  if (!insights || insights.cadence.length === 0) return null;
  return (
    <Card
      title={t("analytics_cadence_title")}
      aside={
        <span className="text-sm text-neutral-500">
          {t("analytics_cadence_subtitle", { count: insights.cadence.length })}
        </span>
      }
    >
      <CadenceSparkline cadence={insights.cadence} />
    </Card>
  );
}

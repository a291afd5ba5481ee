// Meetings by day of the week and hour.
import { useTranslation } from "react-i18next";
import type { TranslationKey } from "../../../i18n";
import type { Insights } from "../api/insightsRecord";
import { heatmapAlpha, heatmapGrid } from "../formulas";
import { Card } from "./Card";

const DAYS: TranslationKey[] = [
  "analytics_heatmap_day_sun",
  "analytics_heatmap_day_mon",
  "analytics_heatmap_day_tue",
  "analytics_heatmap_day_wed",
  "analytics_heatmap_day_thu",
  "analytics_heatmap_day_fri",
  "analytics_heatmap_day_sat",
];
const HOURS = Array.from({ length: 24 }, (_, hour) => hour);
const COLUMNS = { gridTemplateColumns: "3rem repeat(24, minmax(0, 1fr))" };

export function HeatmapCard({ insights }: { insights: Insights | null }) {
  const { t } = useTranslation();
  if (!insights || insights.heatmap.length === 0) return null;
  const { counts, largest } = heatmapGrid(insights.heatmap);
  return (
    <Card title={t("analytics_heatmap_title")}>
      <p className="mb-3 text-sm text-neutral-500">{t("analytics_heatmap_subtitle")}</p>
      <div className="overflow-x-auto">
        <div className="min-w-[640px]" data-testid="heatmap">
          <div className="grid gap-0.5 text-[10px] text-neutral-500" style={COLUMNS}>
            <span />
            {HOURS.map((hour) => (
              <span key={hour} className="text-center">
                {hour % 3 === 0 ? hour : ""}
              </span>
            ))}
          </div>
          {DAYS.map((dayKey, dow) => {
            const day = t(dayKey);
            return (
              <div key={dayKey} className="mt-0.5 grid gap-0.5" style={COLUMNS}>
                <span className="text-xs text-neutral-500">{day}</span>
                {HOURS.map((hour) => {
                  const count = counts[dow]?.[hour] ?? 0;
                  const label = t("analytics_heatmap_cell", { day, hour, count });
                  const alpha = heatmapAlpha(count, largest);
                  return (
                    <span
                      key={hour}
                      title={label}
                      aria-label={label}
                      className="h-4 rounded-sm"
                      style={{
                        backgroundColor: `rgba(13,148,136,${alpha})`,
                      }}
                    />
                  );
                })}
              </div>
            );
          })}
        </div>
      </div>
    </Card>
  );
}

// The few figures and texts the analytics screen derives from the answers itself.
import type { TFunction } from "i18next";
import { parseCalendarDate } from "../../lib/format";
import type { Insights, Usage } from "./api/insightsRecord";

const DAY_MS = 86_400_000;

/** A value drawn or divided: anything that is no finite number counts as 0. */
export const finite = (value: unknown): number =>
  typeof value === "number" && Number.isFinite(value) ? value : 0;

/** Used of the maximum in whole per cent; 0 when there is no maximum (unlimited) or it is 0. */
export function usagePercent(used: number, max: number | null): number {
  const limit = finite(max);
  if (limit === 0) return 0;
  return Math.round((finite(used) / limit) * 100);
}

export type BarTone = "red" | "amber" | "teal";

/** Red from 90 %, amber from 70 %, teal below. */
export const barTone = (percent: number): BarTone =>
  percent >= 90 ? "red" : percent >= 70 ? "amber" : "teal";

/** The filled share of a bar: the percentage within 0 and 100. */
export const barWidth = (percent: number): number => Math.min(100, Math.max(0, finite(percent)));

/** When the meetings allowance runs out at this pace, or nothing without a projection. */
export function exhaustionText(
  projectedExhaustionDate: string | undefined,
  windowEnd: string | undefined,
  t: TFunction,
  now: number = Date.now(),
): string | undefined {
  const projected = parseCalendarDate(projectedExhaustionDate);
  if (!projected) return undefined;
  const end = parseCalendarDate(windowEnd);
  if (end && projected.getTime() >= end.getTime()) return t("analytics_exhaustion_within_limit");
  const days = Math.max(0, Math.round((projected.getTime() - now) / DAY_MS));
  return days === 0
    ? t("analytics_exhaustion_today")
    : t("analytics_exhaustion_days", { count: days });
}

export type FirstRunTier = 1 | 2 | 3;

/** How long the user has been with the product picks the first-run panel's words. */
export function firstRunTier(daysWithQai: number | null | undefined): FirstRunTier {
  if (daysWithQai === null || daysWithQai === undefined || daysWithQai <= 2) return 1;
  return daysWithQai <= 13 ? 2 : 3;
}

/** The first-run panel stands in for the statistics only when both answers show no activity. */
export const showsFirstRun = (
  insights: Insights | null,
  usage: Usage | null,
  dismissed: boolean,
): boolean =>
  !dismissed &&
  insights !== null &&
  usage !== null &&
  insights.meetings.total === 0 &&
  usage.usage.connectors.used === 0;

const BRAND_SOURCES: Record<string, string> = {
  google_meet: "Google Meet",
  teams: "Microsoft Teams",
  zoom: "Zoom",
  aircall: "Aircall",
};

/** The name people know a meeting source or connector type by. */
export function sourceLabel(name: string, t: TFunction): string {
  const brand = BRAND_SOURCES[name];
  if (brand) return brand;
  if (name === "upload") return t("analytics_source_upload");
  if (name === "meeting") return t("analytics_source_meeting");
  if (name === "unknown") return t("analytics_source_other");
  return name
    .replace(/_/g, " ")
    .split(" ")
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1))
    .join(" ");
}

/** A count's share of the total in whole per cent; a total of 0 counts as 1. */
export const sharePercent = (count: number, total: number): number =>
  Math.round((finite(count) / (finite(total) || 1)) * 100);

/** Entries of a name-to-count map, largest count first. */
export const byCountDescending = (counts: Record<string, number>): [string, number][] =>
  Object.entries(counts).sort((a, b) => finite(b[1]) - finite(a[1]));

/** The first letters of the first two words, in capitals: "Ada Park" gives "AP". */
export const initials = (name: string): string =>
  name
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word.charAt(0).toUpperCase())
    .join("");

/** A topic's type size: 12 pixels plus its count, at most 18. */
export const topicFontSize = (count: number): number => Math.min(18, 12 + finite(count));

// The cadence drawing's units: 720 by 120, points between x 16 and 704, y 16 and 104.
export const CADENCE_WIDTH = 720;
export const CADENCE_HEIGHT = 120;
const LEFT = 16;
const SPAN_X = 688;
const BASELINE = 104;
const SPAN_Y = 88;

export interface CadenceGeometry {
  points: { x: number; y: number }[];
  /** The line through the points. */
  line: string;
  /** The line closed down to the baseline and back to the first column. */
  area: string;
}

const coordinate = (value: number) => value.toFixed(1);

export function cadenceGeometry(counts: readonly number[]): CadenceGeometry {
  const n = counts.length;
  const largest = Math.max(1, ...counts.map(finite));
  const step = SPAN_X / Math.max(1, n - 1);
  const points = counts.map((count, i) => ({
    x: LEFT + i * step,
    y: BASELINE - (finite(count) / largest) * SPAN_Y,
  }));
  const line = points
    .map((p, i) => `${i === 0 ? "M" : "L"}${coordinate(p.x)},${coordinate(p.y)}`)
    .join(" ");
  const last = points[points.length - 1];
  const area = last
    ? `${line} L${coordinate(last.x)},${coordinate(BASELINE)} L${coordinate(LEFT)},${coordinate(BASELINE)} Z`
    : "";
  return { points, line, area };
}

/** A heatmap cell's opacity: 0.12 when empty, else 0.25 up to 1 at the largest count. */
export function heatmapAlpha(count: number, largest: number): number {
  const c = finite(count);
  if (c <= 0) return 0.12;
  return 0.25 + (c / Math.max(1, finite(largest))) * 0.75;
}

/** Counts by day (0 = Sunday) and hour; hours and days outside the grid are left out. */
export function heatmapGrid(entries: Insights["heatmap"]): { counts: number[][]; largest: number } {
  const counts = Array.from({ length: 7 }, () => Array<number>(24).fill(0));
  for (const { dow, hour, count } of entries) {
    const row = counts[dow];
    if (row && Number.isInteger(hour) && hour >= 0 && hour < 24) row[hour] = finite(count);
  }
  return { counts, largest: Math.max(1, ...counts.flat()) };
}

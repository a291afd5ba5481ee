// The insights and usage answers as the analytics screen reads them. Every figure is decoded to
// a finite number (0 when the service sent something else), so no drawing or percentage ever
// meets NaN; lists keep only the entries that have the members they are shown by.
import {
  envelopeData,
  isRecord,
  readFlag,
  readList,
  readNumber,
  readText,
} from "../../../lib/api/decode";

export interface NamedCount {
  name: string;
  count: number;
}

export interface Insights {
  meetings: {
    total: number;
    inRange: number;
    weekOverWeekDelta: number;
    avgPerWeek: number;
    bySource: Record<string, number>;
  };
  actionItems: { extracted: number; avgPerMeeting: number; pctMeetingsWithAi: number };
  streakWeeks: number;
  bestStreakWeeks: number;
  daysWithQai: number | null;
  transcript: { estimatedWords: number; estimatedPages: number };
  personalBestWeek: { count: number; weekStart: string } | null;
  hoursCovered: { inRange: number; total: number; coveredRecordingsInRange: number };
  languagesHandled: { code: string; count: number }[];
  cadence: { weekStart: string; count: number }[];
  heatmap: { dow: number; hour: number; count: number }[];
  topCollaborators: NamedCount[];
  topTags: (NamedCount & { color: string })[];
  topFolders: NamedCount[];
  topics: { topic: string; count: number }[];
  perSourceActionItemRate: {
    source: string;
    meetings: number;
    actionItems: number;
    avgPerMeeting: number;
  }[];
  integrationShares: IntegrationShares;
}

export interface IntegrationShares {
  total: number;
  byType: Record<string, number>;
  avgTimeToShareSeconds: number | null;
}

export interface Usage {
  plan: {
    name: string;
    interval?: string;
    currentPeriodEnd?: string;
    cancelAtPeriodEnd: boolean;
  };
  usage: {
    connectors: { used: number; max: number | null };
    meetings: {
      used: number;
      max: number | null;
      pctConsumed: number;
      pctElapsed: number;
      projectedExhaustionDate?: string;
      windowEnd?: string;
    };
  };
  recommendations: { connectors: { type: string; popularity: number }[] };
}

/** A count or figure: any value that is no finite number counts as 0. */
export const readCount = (value: unknown): number => readNumber(value) ?? 0;

const member = (value: unknown, name: string): unknown =>
  isRecord(value) ? value[name] : undefined;

const readMaximum = (value: unknown): number | null => readNumber(value) ?? null;

function readCounts(value: unknown): Record<string, number> {
  const out: Record<string, number> = {};
  if (isRecord(value))
    for (const [name, count] of Object.entries(value)) out[name] = readCount(count);
  return out;
}

const listOf = <T>(value: unknown, item: (entry: Record<string, unknown>) => T | undefined): T[] =>
  readList(value, (entry) => (isRecord(entry) ? item(entry) : undefined)) ?? [];

const named = (entry: Record<string, unknown>): NamedCount | undefined => {
  const name = readText(entry.name);
  return name === undefined ? undefined : { name, count: readCount(entry.count) };
};

export const NO_SHARES: IntegrationShares = { total: 0, byType: {}, avgTimeToShareSeconds: null };

export function decodeInsights(body: unknown): Insights {
  const data = envelopeData(body);
  const at = (name: string) => member(data, name);
  const meetings = at("meetings");
  const actionItems = at("actionItems");
  const transcript = at("transcript");
  const hours = at("hoursCovered");
  const best = at("personalBestWeek");
  const shares = at("integrationShares");
  const bestStart = readText(member(best, "weekStart"));
  return {
    meetings: {
      total: readCount(member(meetings, "total")),
      inRange: readCount(member(meetings, "inRange")),
      weekOverWeekDelta: readCount(member(meetings, "weekOverWeekDelta")),
      avgPerWeek: readCount(member(meetings, "avgPerWeek")),
      bySource: readCounts(member(meetings, "bySource")),
    },
    actionItems: {
      extracted: readCount(member(actionItems, "extracted")),
      avgPerMeeting: readCount(member(actionItems, "avgPerMeeting")),
      pctMeetingsWithAi: readCount(member(actionItems, "pctMeetingsWithAi")),
    },
    streakWeeks: readCount(at("streakWeeks")),
    bestStreakWeeks: readCount(at("bestStreakWeeks")),
    daysWithQai: readNumber(at("daysWithQai")) ?? null,
    transcript: {
      estimatedWords: readCount(member(transcript, "estimatedWords")),
      estimatedPages: readCount(member(transcript, "estimatedPages")),
    },
    personalBestWeek:
      bestStart === undefined
        ? null
        : { count: readCount(member(best, "count")), weekStart: bestStart },
    hoursCovered: {
      inRange: readCount(member(hours, "inRange")),
      total: readCount(member(hours, "total")),
      coveredRecordingsInRange: readCount(member(hours, "coveredRecordingsInRange")),
    },
    languagesHandled: listOf(at("languagesHandled"), (e) => {
      const code = readText(e.code);
      return code === undefined ? undefined : { code, count: readCount(e.count) };
    }),
    cadence: listOf(at("cadence"), (e) => {
      const weekStart = readText(e.weekStart);
      return weekStart === undefined ? undefined : { weekStart, count: readCount(e.count) };
    }),
    heatmap: listOf(at("heatmap"), (e) => {
      const dow = readNumber(e.dow);
      const hour = readNumber(e.hour);
      return dow === undefined || hour === undefined
        ? undefined
        : { dow, hour, count: readCount(e.count) };
    }),
    topCollaborators: listOf(at("topCollaborators"), named),
    topTags: listOf(at("topTags"), (e) => {
      const tag = named(e);
      return tag && { ...tag, color: readText(e.color) ?? "" };
    }),
    topFolders: listOf(at("topFolders"), named),
    topics: listOf(at("topics"), (e) => {
      const topic = readText(e.topic);
      return topic === undefined ? undefined : { topic, count: readCount(e.count) };
    }),
    perSourceActionItemRate: listOf(at("perSourceActionItemRate"), (e) => {
      const source = readText(e.source);
      return source === undefined
        ? undefined
        : {
            source,
            meetings: readCount(e.meetings),
            actionItems: readCount(e.actionItems),
            avgPerMeeting: readCount(e.avgPerMeeting),
          };
    }),
    integrationShares: {
      total: readCount(member(shares, "total")),
      byType: readCounts(member(shares, "byType")),
      avgTimeToShareSeconds: readNumber(member(shares, "avgTimeToShareSeconds")) ?? null,
    },
  };
}

export function decodeUsage(body: unknown): Usage {
  const data = envelopeData(body);
  const plan = member(data, "plan");
  const usage = member(data, "usage");
  const connectors = member(usage, "connectors");
  const meetings = member(usage, "meetings");
  const interval = readText(member(plan, "interval"));
  const periodEnd = readText(member(plan, "currentPeriodEnd"));
  const projected = readText(member(meetings, "projectedExhaustionDate"));
  const windowEnd = readText(member(meetings, "windowEnd"));
  return {
    plan: {
      name: readText(member(plan, "name")) ?? "",
      ...(interval ? { interval } : {}),
      ...(periodEnd ? { currentPeriodEnd: periodEnd } : {}),
      cancelAtPeriodEnd: readFlag(member(plan, "cancelAtPeriodEnd")) ?? false,
    },
    usage: {
      connectors: {
        used: readCount(member(connectors, "used")),
        max: readMaximum(member(connectors, "max")),
      },
      meetings: {
        used: readCount(member(meetings, "used")),
        max: readMaximum(member(meetings, "max")),
        pctConsumed: readCount(member(meetings, "pctConsumed")),
        pctElapsed: readCount(member(meetings, "pctElapsed")),
        ...(projected ? { projectedExhaustionDate: projected } : {}),
        ...(windowEnd ? { windowEnd } : {}),
      },
    },
    recommendations: {
      connectors: listOf(member(member(data, "recommendations"), "connectors"), (e) => {
        const type = readText(e.type);
        return type === undefined ? undefined : { type, popularity: readCount(e.popularity) };
      }),
    },
  };
}

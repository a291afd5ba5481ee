import type { TFunction } from "i18next";
import { describe, expect, it } from "vitest";
import { i18n, initI18n } from "../../i18n";
import { decodeInsights, decodeUsage } from "./api/insightsRecord";
import {
  barTone,
  barWidth,
  byCountDescending,
  cadenceGeometry,
  exhaustionText,
  firstRunTier,
  heatmapAlpha,
  heatmapGrid,
  initials,
  sharePercent,
  showsFirstRun,
  sourceLabel,
  topicFontSize,
  usagePercent,
} from "./formulas";

const t = (): TFunction => initI18n().t;

describe("usage bars", () => {
  it.each([
    { used: 3, max: null, percent: 0 },
    { used: 3, max: 0, percent: 0 },
    { used: 1, max: 3, percent: 33 },
    { used: 2, max: 3, percent: 67 },
    { used: 12, max: 10, percent: 120 },
    { used: Number.NaN, max: 10, percent: 0 },
  ])("$used of $max is $percent %", ({ used, max, percent }) =>
    expect(usagePercent(used, max)).toBe(percent),
  );

  it.each([
    [0, "teal", 0],
    [69, "teal", 69],
    [70, "amber", 70],
    [89, "amber", 89],
    [90, "red", 90],
    [120, "red", 100],
  ] as const)("%d %% is %s and fills %d %%", (percent, tone, width) => {
    expect(barTone(percent)).toBe(tone);
    expect(barWidth(percent)).toBe(width);
  });
});

describe("the exhaustion line", () => {
  const now = Date.parse("2026-12-10T12:00:00Z");
  it.each([
    { name: "no projection", projected: undefined, end: "2027-01-01", text: undefined },
    {
      name: "a projection at the window's end",
      projected: "2027-01-01T00:00:00Z",
      end: "2027-01-01T00:00:00Z",
      text: "on pace to stay within limit",
    },
    {
      name: "a projection after the window's end",
      projected: "2027-02-01T00:00:00Z",
      end: "2027-01-01T00:00:00Z",
      text: "on pace to stay within limit",
    },
    {
      name: "36 hours away (1.5 rounds to 2)",
      projected: "2026-12-12T00:00:00Z",
      end: "2027-01-01T00:00:00Z",
      text: "at this pace, limit hits in ~2 days",
    },
    {
      name: "a day away",
      projected: "2026-12-11T12:00:00Z",
      end: "2027-01-01T00:00:00Z",
      text: "at this pace, limit hits in ~1 day",
    },
    {
      name: "in a few hours",
      projected: "2026-12-10T20:00:00Z",
      end: "2027-01-01T00:00:00Z",
      text: "limit reached today at this pace",
    },
    {
      name: "already past",
      projected: "2026-12-01T00:00:00Z",
      end: "2027-01-01T00:00:00Z",
      text: "limit reached today at this pace",
    },
  ])("$name", ({ projected, end, text }) =>
    expect(exhaustionText(projected, end, t(), now)).toBe(text),
  );
});

describe("the first-run panel", () => {
  it.each([
    [null, 1],
    [0, 1],
    [2, 1],
    [3, 2],
    [8, 2],
    [13, 2],
    [14, 3],
    [400, 3],
  ] as const)("%s days with the product give tier %d", (days, tier) =>
    expect(firstRunTier(days)).toBe(tier),
  );

  const idle = decodeInsights({ data: { meetings: { total: 0 } } });
  const busy = decodeInsights({ data: { meetings: { total: 4 } } });
  const noConnectors = decodeUsage({ data: { usage: { connectors: { used: 0 } } } });
  const connectors = decodeUsage({ data: { usage: { connectors: { used: 1 } } } });
  it.each([
    { name: "no meetings, no connectors", insights: idle, usage: noConnectors, shown: true },
    { name: "dismissed", insights: idle, usage: noConnectors, dismissed: true, shown: false },
    { name: "meetings", insights: busy, usage: noConnectors, shown: false },
    { name: "connectors", insights: idle, usage: connectors, shown: false },
    { name: "insights missing", insights: null, usage: noConnectors, shown: false },
    { name: "usage missing", insights: idle, usage: null, shown: false },
  ])("$name: shown $shown", ({ insights, usage, dismissed = false, shown }) =>
    expect(showsFirstRun(insights, usage, dismissed)).toBe(shown),
  );
});

describe("source names", () => {
  it.each([
    ["google_meet", "Google Meet"],
    ["teams", "Microsoft Teams"],
    ["zoom", "Zoom"],
    ["aircall", "Aircall"],
    ["upload", "Upload"],
    ["meeting", "Meeting"],
    ["unknown", "Other"],
    ["desktop", "Desktop"],
    ["microsoft_teams_bot", "Microsoft Teams Bot"],
    ["outlook_email", "Outlook Email"],
  ])("%s reads %s", (name, label) => expect(sourceLabel(name, t())).toBe(label));

  it("the three of the catalogue follow the interface language", async () => {
    await i18n.changeLanguage("fr");
    try {
      expect(sourceLabel("unknown", t())).toBe("Autre");
      expect(sourceLabel("zoom", t())).toBe("Zoom");
    } finally {
      await i18n.changeLanguage("en");
    }
  });
});

describe("small figures", () => {
  it.each([
    { count: 5, total: 20, percent: 25 },
    { count: 1, total: 3, percent: 33 },
    { count: 0, total: 0, percent: 0 },
    { count: 2, total: 0, percent: 200 },
  ])("$count of $total is $percent %", ({ count, total, percent }) =>
    expect(sharePercent(count, total)).toBe(percent),
  );

  it.each([
    ["Ada Park", "AP"],
    ["  grace   brewster murray hopper ", "GB"],
    ["Linus", "L"],
    ["", ""],
  ])("%j has initials %j", (name, letters) => expect(initials(name)).toBe(letters));

  it.each([
    [0, 12],
    [3, 15],
    [6, 18],
    [40, 18],
  ])("a topic counted %d is set in %d px", (count, size) =>
    expect(topicFontSize(count)).toBe(size),
  );

  it("sorts counts largest first", () =>
    expect(byCountDescending({ upload: 8, desktop: 20, zoom: 8 }).map(([n]) => n)).toEqual([
      "desktop",
      "upload",
      "zoom",
    ]));
});

describe("the cadence drawing", () => {
  it.each([
    {
      name: "a single week lies at x 16, at the top",
      counts: [4],
      line: "M16.0,16.0",
      area: "M16.0,16.0 L16.0,104.0 L16.0,104.0 Z",
    },
    {
      name: "three weeks span the width; the largest reaches the top",
      counts: [0, 2, 4],
      line: "M16.0,104.0 L360.0,60.0 L704.0,16.0",
      area: "M16.0,104.0 L360.0,60.0 L704.0,16.0 L704.0,104.0 L16.0,104.0 Z",
    },
    {
      name: "all empty weeks lie on the baseline (the largest counts as 1)",
      counts: [0, 0],
      line: "M16.0,104.0 L704.0,104.0",
      area: "M16.0,104.0 L704.0,104.0 L704.0,104.0 L16.0,104.0 Z",
    },
    {
      name: "counts that are no numbers lie on the baseline, never at NaN",
      counts: [Number.NaN, 2, "3" as unknown as number, Infinity],
      line: "M16.0,104.0 L245.3,16.0 L474.7,104.0 L704.0,104.0",
      area: "M16.0,104.0 L245.3,16.0 L474.7,104.0 L704.0,104.0 L704.0,104.0 L16.0,104.0 Z",
    },
    { name: "no weeks draw nothing", counts: [], line: "", area: "" },
  ])("$name", ({ counts, line, area }) => {
    const drawn = cadenceGeometry(counts);
    expect(drawn.line).toBe(line);
    expect(drawn.area).toBe(area);
    expect(drawn.points.every((p) => Number.isFinite(p.x) && Number.isFinite(p.y))).toBe(true);
  });
});

describe("the heatmap", () => {
  it("colours Monday 9:00 fully when it is the only entry, every other cell at 0.12", () => {
    const { counts, largest } = heatmapGrid([{ dow: 1, hour: 9, count: 3 }]);
    const alphas = counts.flatMap((row, dow) =>
      row.map((count, hour) => ({ dow, hour, alpha: heatmapAlpha(count, largest) })),
    );
    expect(alphas).toHaveLength(7 * 24);
    expect(alphas.filter((cell) => cell.alpha !== 0.12)).toEqual([{ dow: 1, hour: 9, alpha: 1 }]);
  });

  it.each([
    { count: 0, largest: 4, alpha: 0.12 },
    { count: 2, largest: 4, alpha: 0.625 },
    { count: 4, largest: 4, alpha: 1 },
    { count: Number.NaN, largest: 4, alpha: 0.12 },
  ])("$count of $largest is $alpha", ({ count, largest, alpha }) =>
    expect(heatmapAlpha(count, largest)).toBeCloseTo(alpha),
  );

  it("leaves out entries outside the week's grid", () => {
    const { counts, largest } = heatmapGrid([
      { dow: 7, hour: 1, count: 9 },
      { dow: 2, hour: 24, count: 9 },
      { dow: 0, hour: 23, count: 2 },
    ]);
    expect(largest).toBe(2);
    expect(counts.flat().reduce((a, b) => a + b, 0)).toBe(2);
  });
});

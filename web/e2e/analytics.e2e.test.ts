// The analytics screen against intercepted answers of the insights service in the stand-in's
// shapes: the plan, its usage and the statistics; the first-run panel's tiers and its dismissal,
// kept over a reload; the services' failures in the two cards that always show.
import { describe, expect, it } from "vitest";
import { signedInPage } from "./fixtures";
import { servicePath, type ApiAnswer, type ApiHandler, type TestPage } from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite();

const INSIGHTS = `GET ${servicePath("INSIGHTS_API_BASE_URL", "/insights/me")}`;
const USAGE = `GET ${servicePath("INSIGHTS_API_BASE_URL", "/usage/me")}`;

/** The stand-in's insights, with `change` laid over its top-level members. */
function insights(change: Record<string, unknown> = {}) {
  return {
    meetings: {
      total: 28,
      inRange: 12,
      weekOverWeekDelta: 8.5,
      avgPerWeek: 3.2,
      bySource: { upload: 8, desktop: 20 },
    },
    actionItems: { extracted: 41, avgPerMeeting: 1.5, pctMeetingsWithAi: 64 },
    streakWeeks: 3,
    bestStreakWeeks: 6,
    daysWithQai: 45,
    transcript: { estimatedWords: 52000, estimatedPages: 104 },
    personalBestWeek: { count: 7, weekStart: "2026-01-12" },
    hoursCovered: { inRange: 9.5, total: 14.2, coveredRecordingsInRange: 12 },
    languagesHandled: [
      { code: "en", count: 25 },
      { code: "fr", count: 3 },
    ],
    cadence: [
      { weekStart: "2026-01-05", count: 2 },
      { weekStart: "2026-01-12", count: 7 },
    ],
    heatmap: [1, 2, 3, 4, 5].map((d) => ({ dow: d, hour: 10, count: d })),
    topCollaborators: [{ name: "Ada Park", count: 9 }],
    topTags: [{ name: "Urgent", color: "red", count: 7 }],
    topFolders: [{ name: "Sales calls", count: 6 }],
    topics: [{ topic: "pricing", count: 5 }],
    perSourceActionItemRate: [
      { source: "desktop", meetings: 20, actionItems: 30, avgPerMeeting: 1.5 },
    ],
    integrationShares: { total: 5, byType: { gmail: 1, slack: 4 }, avgTimeToShareSeconds: 95 },
    ...change,
  };
}

/** The stand-in's usage, with `meetings` and `connectors` laid over its members. */
function usage(
  change: { meetings?: Record<string, unknown>; connectors?: Record<string, unknown> } = {},
) {
  return {
    plan: {
      name: "Pro",
      interval: "monthly",
      currentPeriodEnd: "2027-01-01T00:00:00.000Z",
      cancelAtPeriodEnd: false,
    },
    usage: {
      connectors: { used: 3, max: null, ...change.connectors },
      meetings: {
        used: 28,
        max: 100,
        pctConsumed: 28,
        pctElapsed: 40,
        windowEnd: "2027-01-01T00:00:00.000Z",
        ...change.meetings,
      },
    },
    recommendations: { connectors: [{ type: "notion", popularity: 120 }] },
  };
}

const answering =
  (data: unknown): ApiHandler =>
  () => ({ body: { success: true, data } });

async function openAnalytics(
  handlers: { insights: ApiHandler; usage: ApiHandler },
  storage?: Record<string, string>,
  before?: (t: TestPage) => Promise<void>,
): Promise<TestPage> {
  const t = await suite.open(
    { ...signedInPage, [INSIGHTS]: handlers.insights, [USAGE]: handlers.usage },
    { tokens: { accessToken: "acc", refreshToken: "ref" }, ...(storage ? { storage } : {}) },
  );
  await before?.(t);
  await t.page.goto(`${suite.origin}/analytics`);
  await expect.poll(() => t.page.getByTestId("page-title").textContent()).toBe("Your Insights");
  return t;
}

const card = (t: TestPage, name: string) => t.page.getByRole("region", { name, exact: true });

/** A tile's large value and the line below it. */
const tile = async (t: TestPage, label: string) => {
  const group = card(t, "At a glance").getByRole("group", { name: label, exact: true });
  return [
    await group.getByTestId("stat-value").textContent(),
    await group.getByTestId("stat-detail").textContent(),
  ];
};

const bar = (t: TestPage, label: string) =>
  card(t, "Plan & Usage").getByRole("progressbar", { name: label });

const firstRunTitle = (t: TestPage) => t.page.locator("#analytics-first-run-title");

describe("the analytics screen", () => {
  it("shows the plan, its usage and the statistics of the service's answers", async () => {
    const t = await openAnalytics({ insights: answering(insights()), usage: answering(usage()) });
    await expect.poll(() => card(t, "At a glance").isVisible()).toBe(true);

    const resets = await t.page.evaluate(() =>
      new Date("2027-01-01T00:00:00.000Z").toLocaleDateString(),
    );
    expect(await card(t, "Plan & Usage").getByTestId("plan-line").textContent()).toBe(
      `Pro · monthly · resets ${resets}`,
    );
    // No connector maximum: the count alone over an empty bar.
    expect(await bar(t, "Connectors enabled").getAttribute("aria-valuenow")).toBe("0");
    expect(
      await bar(t, "Connectors enabled").locator("..").getByTestId("usage-value").textContent(),
    ).toBe("3");
    expect(await bar(t, "Meetings this period").getAttribute("aria-valuenow")).toBe("28");
    const meetings = bar(t, "Meetings this period").locator("..");
    expect(await meetings.getByTestId("usage-value").textContent()).toBe("28 / 100");
    expect(await meetings.textContent()).toContain("40% of period elapsed");

    expect(await tile(t, "Hours covered (last 30d)")).toEqual([
      "9.5",
      "14.2 h all-time · across 12 recordings",
    ]);
    expect(await tile(t, "Meetings (last 30d)")).toEqual(["12", "+8.5% vs last week"]);
    expect(await tile(t, "Action items")).toEqual(["41", "1.5 per meeting · 64% of meetings"]);
    expect(await tile(t, "Current streak")).toEqual(["3", "best ever: 6 weeks"]);
    expect(await t.page.getByTestId("transcribed").textContent()).toBe(
      "QAI has transcribed roughly 52000 words for you — about 104 pages of notes you didn't " +
        "have to write. You've been with QAI for 45 days. Best week so far: 7 meetings on Jan 12.",
    );
    for (const chip of ["EN 25", "FR 3"])
      expect(await card(t, "At a glance").getByText(chip, { exact: true }).count()).toBe(1);

    // The other cards, in the page's order.
    const order = await t.page
      .locator("main section[aria-label]")
      .evaluateAll((cards) => cards.map((c) => c.getAttribute("aria-label")));
    expect(order).toEqual([
      "Plan & Usage",
      "At a glance",
      "Cadence",
      "When you meet",
      "Meetings by source",
      "Top tags",
      "Recurring topics",
      "Integration shares",
    ]);
    const cadence = card(t, "Cadence");
    expect(await cadence.textContent()).toContain("Meetings per week, last 2 weeks.");
    expect(
      await cadence
        .locator("circle title")
        .evaluateAll((titles) => titles.map((e) => e.textContent)),
    ).toEqual(["Jan 5: 2 meetings", "Jan 12: 7 meetings"]);
    expect(await cadence.locator("circle").first().getAttribute("cx")).toBe("16");
    expect(
      await card(t, "When you meet").getByLabel("Mon 10:00 — 1 meeting", { exact: true }).count(),
    ).toBe(1);
    expect(
      await card(t, "Meetings by source")
        .getByRole("group", { name: "Meetings by source" })
        .locator("li")
        .allInnerTexts(),
    ).toEqual(["Desktop\n20", "Upload\n8"]);
    expect(await card(t, "Meetings by source").textContent()).toContain("AP");
    const shares = card(t, "Integration shares");
    expect(await shares.textContent()).toContain("5 shares this range");
    expect(await shares.textContent()).toContain("Slack 4Gmail 1");
    expect(await shares.textContent()).toContain("Avg time from meeting to first share: 2m");
    expect(await shares.textContent()).toContain("Notion120 users have it");

    const asked = t.api.filter((r) => r.path.includes("/insights-api/"));
    expect(asked.map((r) => [r.method, r.path]).sort()).toEqual([
      ["GET", servicePath("INSIGHTS_API_BASE_URL", "/insights/me")],
      ["GET", servicePath("INSIGHTS_API_BASE_URL", "/usage/me")],
    ]);
    for (const request of asked) expect(request.headers.authorization).toBe("Bearer acc");
  });

  it("tells when the meetings allowance runs out at this pace, and a fall without a plus", async () => {
    const t = await openAnalytics(
      {
        insights: answering(
          insights({ meetings: { total: 28, inRange: 3, weekOverWeekDelta: -12, bySource: {} } }),
        ),
        usage: answering(
          usage({ meetings: { pctConsumed: 92, projectedExhaustionDate: "2026-12-12T00:00:00Z" } }),
        ),
      },
      undefined,
      (page) => page.page.clock.setFixedTime(new Date("2026-12-10T12:00:00Z")),
    );
    await expect
      .poll(() => bar(t, "Meetings this period").locator("..").textContent())
      .toContain("40% of period elapsed · at this pace, limit hits in ~2 days");
    expect(await bar(t, "Meetings this period").getAttribute("aria-valuenow")).toBe("92");
    expect(await tile(t, "Meetings (last 30d)")).toEqual(["3", "-12% vs last week"]);
  });

  it("shows each answer's failure in its card, with the message of an object error", async () => {
    const fails =
      (answer: ApiAnswer): ApiHandler =>
      () =>
        answer;
    const t = await openAnalytics({
      insights: fails({ status: 503, body: { message: "Maintenance" } }),
      usage: fails({ status: 500, body: { error: { message: "Usage store down" } } }),
    });
    await expect
      .poll(() => card(t, "Plan & Usage").getByRole("alert").textContent(), { timeout: 60_000 })
      .toBe("Usage store down (HTTP 500)");
    await expect
      .poll(() => card(t, "At a glance").getByRole("alert").textContent(), { timeout: 60_000 })
      .toBe("Maintenance (HTTP 503)");
    // Shares and suggestions say there is nothing; the other statistics show nothing.
    expect(await card(t, "Integration shares").textContent()).toContain("0 shares this range");
    expect(await card(t, "Cadence").count()).toBe(0);
  });
});

describe("the first-run panel", () => {
  const idle = (daysWithQai: number | null) => ({
    insights: answering(
      insights({
        meetings: { total: 0, inRange: 0, weekOverWeekDelta: 0, avgPerWeek: 0, bySource: {} },
        daysWithQai,
      }),
    ),
    usage: answering(usage({ connectors: { used: 0, max: 5 } })),
  });

  it.each([
    { days: null, title: "Your insights start here" },
    { days: 8, title: "Looks like you haven't started yet" },
    { days: 30, title: "Nothing tracked yet" },
  ])("with $days days shows $title in place of the statistics", async ({ days, title }) => {
    const t = await openAnalytics(idle(days));
    await expect.poll(() => firstRunTitle(t).textContent()).toBe(title);
    expect(await card(t, "Plan & Usage").isVisible()).toBe(true);
    expect(await card(t, "At a glance").count()).toBe(0);
    expect(await t.page.getByText("What you'll see here").isVisible()).toBe(true);

    await t.page.getByRole("button", { name: "Connect a calendar" }).click();
    await expect.poll(() => new URL(t.page.url()).pathname).toBe("/integrations");
  });

  it("once dismissed stays away, also after a reload", async () => {
    const t = await openAnalytics(idle(8));
    await expect.poll(() => firstRunTitle(t).count()).toBe(1);
    await t.page.getByRole("button", { name: "Dismiss" }).click();
    await expect.poll(() => card(t, "At a glance").isVisible()).toBe(true);
    expect(await firstRunTitle(t).count()).toBe(0);
    expect(
      await t.page.evaluate(() => localStorage.getItem("analytics-firstRunHero-dismissed")),
    ).toBe("true");

    await t.page.reload();
    await expect.poll(() => card(t, "At a glance").isVisible()).toBe(true);
    await expect
      .poll(() => tile(t, "Meetings (last 30d)"))
      .toEqual(["0", "0 all-time · 0/week avg"]);
    expect(await firstRunTitle(t).count()).toBe(0);
  });
});

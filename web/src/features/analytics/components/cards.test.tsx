import { render, screen, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { withTimeZone } from "../../../test/timeZone";
import { decodeInsights, decodeUsage, type Insights, type Usage } from "../api/insightsRecord";
import type { QueryView } from "../api/queryView";
import { AtAGlanceCard } from "./AtAGlanceCard";
import { CadenceCard } from "./CadenceCard";
import { PlanUsageCard } from "./PlanUsageCard";
import { SharesRecommendationsCard } from "./SharesRecommendationsCard";

const loaded = <T,>(data: T): QueryView<T> => ({ data, isLoading: false, error: null });
const loading: QueryView<never> = { data: null, isLoading: true, error: null };
const failed = (message: string): QueryView<never> => ({
  data: null,
  isLoading: false,
  error: new Error(message),
});

const insights = (data: Record<string, unknown>): Insights => decodeInsights({ data });
const usage = (data: Record<string, unknown>): Usage => decodeUsage({ data });

const tile = (label: string) => {
  const group = screen.getByRole("group", { name: label });
  return {
    value: within(group).getByTestId("stat-value").textContent,
    detail: within(group).getByTestId("stat-detail").textContent,
  };
};

describe("at a glance", () => {
  it.each([
    { delta: -12, detail: "-12% vs last week" },
    { delta: 8.5, detail: "+8.5% vs last week" },
    { delta: 0, detail: "30 all-time · 3.2/week avg" },
  ])("a week-over-week delta of $delta reads $detail", ({ delta, detail }) => {
    render(
      <AtAGlanceCard
        insights={loaded(
          insights({
            meetings: { total: 30, inRange: 12, weekOverWeekDelta: delta, avgPerWeek: 3.2 },
          }),
        )}
      />,
    );
    expect(tile("Meetings (last 30d)")).toEqual({ value: "12", detail });
  });

  it("shows the four tiles, the transcript sentence and the languages", () =>
    withTimeZone("America/Los_Angeles", () => {
      render(
        <AtAGlanceCard
          insights={loaded(
            insights({
              actionItems: { extracted: 41, avgPerMeeting: 1.5, pctMeetingsWithAi: 64 },
              streakWeeks: 3,
              bestStreakWeeks: 1,
              daysWithQai: 1,
              transcript: { estimatedWords: 52000, estimatedPages: 104 },
              personalBestWeek: { count: 7, weekStart: "2026-01-12" },
              hoursCovered: { inRange: 9.5, total: 14.2, coveredRecordingsInRange: 12 },
              languagesHandled: [{ code: "fr", count: 3 }],
            }),
          )}
        />,
      );
      expect(tile("Hours covered (last 30d)")).toEqual({
        value: "9.5",
        detail: "14.2 h all-time · across 12 recordings",
      });
      expect(tile("Action items")).toEqual({
        value: "41",
        detail: "1.5 per meeting · 64% of meetings",
      });
      expect(tile("Current streak")).toEqual({ value: "3", detail: "best ever: 1 week" });
      // The week's start is a calendar day: the 12th also west of UTC, in the default locale.
      const week = new Date(2026, 0, 12).toLocaleDateString(undefined, {
        month: "short",
        day: "numeric",
      });
      expect(screen.getByTestId("transcribed").textContent).toBe(
        "QAI has transcribed roughly 52000 words for you — about 104 pages of notes you didn't " +
          `have to write. You've been with QAI for 1 day. Best week so far: 7 meetings on ${week}.`,
      );
      expect(screen.getByText("FR 3")).toBeInTheDocument();
    }));

  it("without durations or words shows the empty hours line and no sentence", () => {
    render(
      <AtAGlanceCard
        insights={loaded(insights({ hoursCovered: { inRange: 0, coveredRecordingsInRange: 0 } }))}
      />,
    );
    expect(tile("Hours covered (last 30d)").detail).toBe(
      "no duration data yet — populated as new meetings come in",
    );
    expect(screen.queryByTestId("transcribed")).toBeNull();
  });
});

describe("plan and usage", () => {
  it("an unlimited connector allowance shows the used count and an empty bar", () => {
    render(
      <PlanUsageCard
        usage={loaded(
          usage({
            plan: { name: "Pro", interval: "monthly", cancelAtPeriodEnd: true },
            usage: {
              connectors: { used: 3, max: null },
              meetings: { used: 95, max: 100, pctConsumed: 95, pctElapsed: 40 },
            },
          }),
        )}
      />,
    );
    expect(screen.getByTestId("plan-line").textContent).toBe(
      "Pro · monthly · cancels at period end",
    );
    const connectors = screen.getByRole("progressbar", { name: "Connectors enabled" });
    expect(connectors).toHaveAttribute("aria-valuenow", "0");
    expect(connectors.parentElement).toHaveTextContent("3");
    expect(connectors.parentElement).not.toHaveTextContent("/");
    const meetings = screen.getByRole("progressbar", { name: "Meetings this period" });
    expect(meetings).toHaveAttribute("aria-valuenow", "95");
    expect(meetings.parentElement).toHaveTextContent("95 / 100");
    expect(meetings.parentElement).toHaveTextContent("40% of period elapsed");
  });

  it.each([
    {
      name: "while loading: the title over placeholders",
      view: loading,
      alert: null,
    },
    {
      name: "on failure: the error's message",
      view: failed("Nope (HTTP 500)"),
      alert: "Nope (HTTP 500)",
    },
    {
      name: "without data or error: Unavailable",
      view: { data: null, isLoading: false, error: null },
      alert: "Unavailable",
    },
  ])("$name", ({ view, alert }) => {
    render(
      <>
        <PlanUsageCard usage={view} />
        <AtAGlanceCard insights={view} />
      </>,
    );
    for (const title of ["Plan & Usage", "At a glance"]) {
      const card = screen.getByRole("region", { name: title });
      if (alert === null) expect(within(card).queryByRole("alert")).toBeNull();
      else expect(within(card).getByRole("alert")).toHaveTextContent(alert);
    }
  });
});

describe("the other cards", () => {
  it("the cadence shows a single week as one point at x 16", () => {
    const { container } = render(
      <CadenceCard insights={insights({ cadence: [{ weekStart: "2026-01-05", count: 2 }] })} />,
    );
    expect(screen.getByText("Meetings per week, last 1 week.")).toBeInTheDocument();
    const dots = container.querySelectorAll("circle");
    expect(dots).toHaveLength(1);
    expect(dots[0]).toHaveAttribute("cx", "16");
  });

  it("with both answers failed, shares and recommendations show their empty texts", () => {
    render(<SharesRecommendationsCard insights={failed("x")} usage={failed("y")} />);
    expect(screen.getByText("0 shares this range")).toBeInTheDocument();
    expect(
      screen.getByText(
        "You haven't shared a summary to an integration yet. Set one up in Integrations.",
      ),
    ).toBeInTheDocument();
    expect(
      screen.getByText(
        "Nothing to suggest yet. Browse Integrations to see what QAI can plug into.",
      ),
    ).toBeInTheDocument();
  });

  it("while both answers load, shares and recommendations show nothing", () => {
    const { container } = render(<SharesRecommendationsCard insights={loading} usage={loading} />);
    expect(container).toBeEmptyDOMElement();
  });
});

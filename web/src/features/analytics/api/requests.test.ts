import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { renderHook, waitFor } from "@testing-library/react";
import { createElement, type ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { queryKeys } from "../../../lib/api/keys";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { fetchInsights, useInsights } from "./fetchInsights";
import { fetchUsage, useUsage } from "./fetchUsage";
import { decodeInsights, decodeUsage } from "./insightsRecord";

const fetchMock = stubFetchPerTest();
const answer = (status: number, body: unknown) =>
  fetchMock().mockImplementation(
    async () => new Response(typeof body === "string" ? body : JSON.stringify(body), { status }),
  );

const requests = [
  {
    name: "insights",
    fetch: fetchInsights,
    path: "/insights/me",
    fallback: "Failed to load insights",
  },
  { name: "usage", fetch: fetchUsage, path: "/usage/me", fallback: "Failed to load usage" },
];

describe.each(requests)("the $name request", ({ fetch, path, fallback }) => {
  it("asks the insights service, with no query", async () => {
    answer(200, { data: {} });
    await fetch();
    const [url, init] = fetchMock().mock.calls[0] ?? [];
    expect(url).toBe(`${config().INSIGHTS_API_BASE_URL}${path}`);
    expect(init?.method).toBe("GET");
  });

  it.each([
    {
      name: "a text error",
      body: { error: "Forbidden", message: "no" },
      text: "Forbidden (HTTP 403)",
    },
    {
      name: "an object error gives its message, never [object Object]",
      body: { error: { code: "E1", message: "Token expired" }, message: "outer" },
      text: "Token expired (HTTP 403)",
    },
    {
      name: "an object error without a message falls to the answer's message",
      body: { error: { code: "E1" }, message: "Plan lookup failed" },
      text: "Plan lookup failed (HTTP 403)",
    },
    { name: "a message alone", body: { message: "Nope" }, text: "Nope (HTTP 403)" },
    { name: "an empty error text", body: { error: "", message: "Nope" }, text: "Nope (HTTP 403)" },
    { name: "a numeric error", body: { error: 17 }, text: "17 (HTTP 403)" },
    { name: "a body that is no JSON", body: "<html>", text: `${fallback} (HTTP 403)` },
    { name: "an empty object", body: {}, text: `${fallback} (HTTP 403)` },
  ])("fails with $name", async ({ body, text }) => {
    answer(403, body);
    await expect(fetch()).rejects.toThrow(new Error(text));
  });

  it("fails before any request when the build has no insights service", async () => {
    const settings = config();
    const base = settings.INSIGHTS_API_BASE_URL;
    settings.INSIGHTS_API_BASE_URL = "";
    try {
      await expect(fetch()).rejects.toThrow(
        "Insights service is not configured. Please contact support.",
      );
      expect(fetchMock()).not.toHaveBeenCalled();
    } finally {
      settings.INSIGHTS_API_BASE_URL = base;
    }
  });
});

describe("the hooks", () => {
  const wrapper = (client: QueryClient) =>
    function Wrapper({ children }: { children: ReactNode }) {
      return createElement(QueryClientProvider, { client }, children);
    };

  it("cache each answer's data under its own key and give no error", async () => {
    answer(200, { data: { meetings: { total: 3 }, plan: { name: "Pro" } } });
    const client = new QueryClient();
    const insights = renderHook(() => useInsights(), { wrapper: wrapper(client) });
    const usage = renderHook(() => useUsage(), { wrapper: wrapper(client) });
    await waitFor(() => expect(insights.result.current.data?.meetings.total).toBe(3));
    await waitFor(() => expect(usage.result.current.data?.plan.name).toBe("Pro"));
    expect(insights.result.current).toMatchObject({ isLoading: false, error: null });
    expect(client.getQueryData(queryKeys.insights())).toBe(insights.result.current.data);
    expect(client.getQueryData(queryKeys.usage())).toBe(usage.result.current.data);
    expect(queryKeys.insights()).toEqual(["insights", "", ""]);
  });

  it("give null data and the error of a failed answer", async () => {
    answer(500, { error: { message: "down" } });
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const { result } = renderHook(() => useUsage(), { wrapper: wrapper(client) });
    await waitFor(() => expect(result.current.error?.message).toBe("down (HTTP 500)"));
    expect(result.current.data).toBeNull();
  });
});

describe("decoding", () => {
  it("reads every figure that is no number as 0, so nothing is drawn at NaN", () => {
    const insights = decodeInsights({
      data: {
        meetings: { total: "12", inRange: null, bySource: { zoom: "x", upload: 3 } },
        cadence: [
          { weekStart: "2026-01-05", count: "2" },
          { weekStart: "2026-01-12", count: 5 },
          { count: 4 },
        ],
        heatmap: [
          { dow: 1, hour: 9, count: {} },
          { dow: "1", hour: 9, count: 1 },
        ],
        personalBestWeek: { count: "7", weekStart: "2026-01-12" },
        daysWithQai: "8",
        integrationShares: { total: 2, byType: { slack: 2 }, avgTimeToShareSeconds: "95" },
      },
    });
    expect(insights.meetings).toEqual({
      total: 0,
      inRange: 0,
      weekOverWeekDelta: 0,
      avgPerWeek: 0,
      bySource: { zoom: 0, upload: 3 },
    });
    expect(insights.cadence).toEqual([
      { weekStart: "2026-01-05", count: 0 },
      { weekStart: "2026-01-12", count: 5 },
    ]);
    expect(insights.heatmap).toEqual([{ dow: 1, hour: 9, count: 0 }]);
    expect(insights.personalBestWeek).toEqual({ count: 0, weekStart: "2026-01-12" });
    expect(insights.daysWithQai).toBeNull();
    expect(insights.integrationShares.avgTimeToShareSeconds).toBeNull();
  });

  it("reads a usage answer with missing and unlimited members", () => {
    expect(
      decodeUsage({
        data: {
          plan: { name: "Free", cancelAtPeriodEnd: true },
          usage: {
            connectors: { used: 2, max: null },
            meetings: {
              used: 5,
              max: 10,
              pctConsumed: 50,
              pctElapsed: "x",
              windowEnd: "2027-01-01",
            },
          },
          recommendations: { connectors: [{ type: "notion", popularity: 120 }, { popularity: 1 }] },
        },
      }),
    ).toEqual({
      plan: { name: "Free", cancelAtPeriodEnd: true },
      usage: {
        connectors: { used: 2, max: null },
        meetings: { used: 5, max: 10, pctConsumed: 50, pctElapsed: 0, windowEnd: "2027-01-01" },
      },
      recommendations: { connectors: [{ type: "notion", popularity: 120 }] },
    });
  });
});

import { describe, expect, it } from "vitest";
import { i18n, initI18n } from "../../i18n";
import { config } from "../../lib/settings";
import { stubFetchPerTest } from "../../test/fetchStub";
import { withTimeZone } from "../../test/timeZone";
import { fetchSubscription } from "./api/fetchSubscription";
import { decodeSubscription } from "./api/subscriptionRecord";
import { planName, subscriptionRows, subscriptionStatusBadge } from "./subscriptionDetails";

initI18n();
const t = i18n.t.bind(i18n);
const fetchMock = stubFetchPerTest();

const answer = (status: number, body: string) =>
  fetchMock().mockImplementation(async () => new Response(body, { status }));

const PLAN = {
  id: "sub_1",
  status: "ACTIVE",
  cancelAtPeriodEnd: false,
  plan: { name: "Pro", tier: "pro" },
  planVariant: { interval: "monthly" },
  subscriptionAt: "2026-01-01T00:00:00.000Z",
  currentPeriodEnd: "2027-01-01T00:00:00.000Z",
};

describe("fetchSubscription", () => {
  it("asks the subscription service with the shared key and the user's authorisation", async () => {
    answer(200, JSON.stringify({ data: PLAN }));
    await fetchSubscription();
    const [url, init] = fetchMock().mock.calls[0] ?? [];
    expect(url).toBe(`${config().SUBSCRIPTION_API_BASE_URL}/subscriptions/`);
    const headers = new Headers(init?.headers);
    expect(headers.get("verify-secret-key")).toBe(config().API_VERIFY_SECRET_KEY);
    // A request of the REST client: it can time out.
    expect(init?.signal).toBeInstanceOf(AbortSignal);
  });

  it.each([
    { name: "404 is no subscription", status: 404, body: "{}", result: null },
    {
      name: "a record in data",
      status: 200,
      body: JSON.stringify({ data: PLAN }),
      result: "sub_1",
    },
    { name: "the record itself", status: 200, body: JSON.stringify(PLAN), result: "sub_1" },
    {
      name: "a record without id",
      status: 200,
      body: '{"data":{"status":"ACTIVE"}}',
      result: null,
    },
    { name: "data null", status: 200, body: '{"data":null}', result: null },
    { name: "a numeric id", status: 200, body: '{"data":{"id":7}}', result: 7 },
  ])("$name", async ({ status, body, result }) => {
    answer(status, body);
    const got = await fetchSubscription();
    expect(got?.id ?? null).toBe(result);
  });

  it.each([
    { name: "500 with a message", status: 500, body: '{"message":"down"}', text: "down" },
    { name: "error before message", status: 502, body: '{"error":"E","message":"m"}', text: "E" },
    { name: "an empty error", status: 500, body: '{"error":"","message":"m"}', text: "m" },
    {
      name: "a page, not JSON",
      status: 503,
      body: "<html>busy</html>",
      text: "Failed to fetch subscription (HTTP 503)",
    },
    // A good status whose body cannot be read does not mean the user pays nothing.
    {
      name: "an unreadable good answer",
      status: 200,
      body: "<html>",
      text: "The subscription service sent an answer that could not be read.",
    },
  ])("fails with $name", async ({ status, body, text }) => {
    answer(status, body);
    await expect(fetchSubscription()).rejects.toThrow(new Error(text));
  });
});

const record = (change: Record<string, unknown>) =>
  decodeSubscription({ data: { ...PLAN, ...change } })!;

describe("the details", () => {
  it.each([
    { status: "ACTIVE", cancel: false, tone: "success", label: "Active" },
    { status: "active", cancel: false, tone: "success", label: "Active" },
    { status: "TRIALING", cancel: false, tone: "info", label: "Trial" },
    { status: "CANCELED", cancel: false, tone: "danger", label: "Canceled" },
    { status: "PAST_DUE", cancel: false, tone: "orange", label: "Past due" },
    { status: "EXPIRED", cancel: false, tone: "neutral", label: "Expired" },
    { status: "paused", cancel: false, tone: "yellow", label: "PAUSED" },
    { status: "", cancel: false, tone: "yellow", label: "Unknown" },
    { status: "active", cancel: true, tone: "orange", label: "Ends at period close" },
    { status: "TRIALING", cancel: true, tone: "orange", label: "Ends at period close" },
    { status: "CANCELED", cancel: true, tone: "danger", label: "Canceled" },
    { status: "EXPIRED", cancel: true, tone: "neutral", label: "Expired" },
  ])("status $status, ending $cancel: $label", ({ status, cancel, tone, label }) => {
    expect(subscriptionStatusBadge(record({ status, cancelAtPeriodEnd: cancel }), t)).toEqual({
      tone,
      label,
    });
  });

  it.each([
    { plan: { name: "  Team  ", tier: "pro" }, name: "Team" },
    { plan: { name: " ", tier: " enTERprise " }, name: "Enterprise" },
    { plan: { tier: "" }, name: "Unknown plan" },
    { plan: undefined, name: "Unknown plan" },
  ])("plan $plan is named $name", ({ plan, name }) => {
    expect(planName(record({ plan }), t)).toBe(name);
  });

  it.each([
    {
      name: "an active monthly plan bills next",
      change: {},
      rows: [
        ["Billing cycle", "Monthly"],
        ["Started on", "1/1/2026"],
        ["Next billing", "1/1/2027"],
      ],
    },
    {
      name: "one ending at period close has its access end, started when created",
      change: {
        cancelAtPeriodEnd: true,
        planVariant: { interval: "yearly" },
        subscriptionAt: undefined,
        createdAt: "2025-06-15T12:00:00Z",
      },
      rows: [
        ["Billing cycle", "Annual"],
        ["Started on", "6/15/2025"],
        ["Access ends", "1/1/2027"],
      ],
    },
    {
      name: "a cancelled one bills no more but reads Next billing; unreadable dates are dashes",
      change: {
        status: "CANCELED",
        cancelAtPeriodEnd: true,
        planVariant: { interval: "weekly" },
        subscriptionAt: "soon",
        currentPeriodEnd: undefined,
      },
      rows: [
        ["Billing cycle", "—"],
        ["Started on", "—"],
        ["Next billing", "—"],
      ],
    },
  ])("$name", ({ change, rows }) =>
    withTimeZone("UTC", () => {
      expect(subscriptionRows(record(change), t, "en-US")).toEqual(rows);
    }),
  );
});

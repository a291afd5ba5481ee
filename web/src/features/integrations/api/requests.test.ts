import { describe, expect, it, vi } from "vitest";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { recordSyncStatus } from "./recordSyncStatus";
import { requestAuthorizeUrl } from "./requestAuthorizeUrl";
import { requestDisconnect } from "./requestDisconnect";
import { readTestOutcome, runConnectorTest } from "./runConnectorTest";
import { syncCalendarFull } from "./syncCalendarFull";

const fetchMock = stubFetchPerTest();

const answer = (status: number, body: unknown = "") =>
  new Response(typeof body === "string" ? body : JSON.stringify(body), { status });

function sent(index = 0): { url: string; method: string; body: unknown } {
  const [url, init] = fetchMock().mock.calls[index] ?? [];
  const body = init?.body;
  return {
    url: String(url),
    method: init?.method ?? "",
    body: typeof body === "string" ? JSON.parse(body) : body,
  };
}

describe("requestAuthorizeUrl", () => {
  it("posts the return address and answers the address to open", async () => {
    fetchMock().mockResolvedValue(answer(200, { data: { authUrl: "https://auth.test/x" } }));
    const redirect = "quorvel://quorvel.desktop/integrations?justConnected=notion";
    await expect(requestAuthorizeUrl("notion", redirect)).resolves.toBe("https://auth.test/x");
    expect(sent()).toEqual({
      url: `${config().AUTH_API_BASE_URL}/integrations/notion/authorize`,
      method: "POST",
      body: { requestedRedirectUri: redirect },
    });
  });

  it.each([
    { body: { data: {} } },
    { body: { data: { authUrl: "" } } },
    { body: { data: { authUrl: 7 } } },
    { body: "not json" },
  ])("answers no address for $body", async ({ body }) => {
    fetchMock().mockResolvedValue(answer(200, body));
    await expect(requestAuthorizeUrl("slack", "r")).resolves.toBeUndefined();
  });
});

describe("failed requests give the service's message or the fallback", () => {
  const calls = [
    {
      name: "authorize",
      run: () => requestAuthorizeUrl("slack", "r"),
      fallback: "Failed to authorize integration",
    },
    {
      name: "disconnect",
      run: () => requestDisconnect("slack"),
      fallback: "Failed to disconnect integration",
    },
    {
      name: "calendar sync",
      run: () => syncCalendarFull(),
      fallback: "Failed to sync calendar events",
    },
  ];
  it.each(
    calls.flatMap((call) => [
      { ...call, body: { message: "Token gone" } as unknown, message: "Token gone" },
      { ...call, body: { message: "" } as unknown, message: call.fallback },
      { ...call, body: "<html>", message: call.fallback },
    ]),
  )("$name: $body", async ({ run, body, message }) => {
    fetchMock().mockResolvedValue(answer(502, body));
    await expect(run()).rejects.toThrow(message);
  });
});

describe("requestDisconnect", () => {
  it.each([{ body: "" }, { body: "OK" }, { body: { data: { success: true } } }])(
    "any 2xx succeeds: $body",
    async ({ body }) => {
      fetchMock().mockResolvedValue(answer(200, body));
      await expect(requestDisconnect("gmail")).resolves.toBeUndefined();
      expect(sent()).toMatchObject({
        url: `${config().AUTH_API_BASE_URL}/integrations/gmail/disconnect`,
        method: "DELETE",
      });
    },
  );
});

describe("syncCalendarFull and recordSyncStatus", () => {
  it.each([
    { provider: undefined, body: {} },
    { provider: "outlook_calendar", body: { provider: "outlook_calendar" } },
  ])("a full sync for $provider posts $body", async ({ provider, body }) => {
    fetchMock().mockResolvedValue(answer(200, { ok: 1 }));
    await expect(syncCalendarFull(provider)).resolves.toEqual({ ok: 1 });
    expect(sent()).toEqual({
      url: `${config().CALENDAR_API_BASE_URL}/events/sync/full`,
      method: "POST",
      body,
    });
  });

  it.each([
    { provider: "google_calendar", status: "ok" as const, body: { status: "ok" } },
    {
      provider: "outlook_calendar",
      status: "error" as const,
      message: "Quota",
      body: { status: "error", errorMessage: "Quota" },
    },
  ])("records $body", async ({ provider, status, message, body }) => {
    await recordSyncStatus(provider, status, message);
    expect(sent()).toEqual({
      url: `${config().AUTH_API_BASE_URL}/integrations/${provider}/record-sync`,
      method: "POST",
      body,
    });
  });

  it("a failed record-sync only warns", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    fetchMock().mockRejectedValue(new TypeError("Load failed"));
    await expect(recordSyncStatus("google_calendar", "ok")).resolves.toBeUndefined();
    expect(warn).toHaveBeenCalledWith("record-sync write failed (non-fatal):", expect.anything());
  });
});

describe("runConnectorTest", () => {
  it.each([
    {
      status: 200,
      body: { data: { ok: true, artifactUrl: "https://a.test/1" } },
      answer: { httpStatus: 200, data: { ok: true, artifactUrl: "https://a.test/1" } },
      outcome: { ok: true, artifactUrl: "https://a.test/1" },
    },
    {
      status: 200,
      body: { data: { pageUrl: "https://p.test", issueUrl: "https://i.test" } },
      outcome: { ok: true, artifactUrl: "https://p.test" },
    },
    {
      status: 200,
      body: { data: { ok: false, errorCode: "not_in_channel" }, message: "Test failed" },
      outcome: { ok: false, errorMessage: "Test failed", errorCode: "not_in_channel" },
    },
    {
      status: 200,
      body: { data: { ok: false, errorMessage: "Channel archived" }, message: "Test failed" },
      outcome: { ok: false, errorMessage: "Channel archived" },
    },
    {
      status: 200,
      body: { success: true, result: "sent" },
      answer: { httpStatus: 200, data: null },
      outcome: { ok: true },
    },
    {
      status: 403,
      body: "",
      answer: { httpStatus: 403, data: null },
      outcome: { ok: false },
    },
    {
      status: 500,
      body: "<html>oops</html>",
      answer: { httpStatus: 500, data: null },
      outcome: { ok: false },
    },
    {
      status: 502,
      body: { data: { ok: true }, message: "Bad gateway" },
      answer: { httpStatus: 502, data: { ok: true }, rawMessage: "Bad gateway" },
      outcome: { ok: false, errorMessage: "Bad gateway" },
    },
  ])("$status $body", async ({ status, body, answer: decoded, outcome }) => {
    fetchMock().mockResolvedValue(answer(status, body));
    const result = await runConnectorTest("slack");
    if (decoded) expect(result).toEqual(decoded);
    expect(readTestOutcome(result)).toEqual(outcome);
    expect(sent()).toEqual({
      url: `${config().AUTH_API_BASE_URL}/integrations/slack/test`,
      method: "POST",
      body: {},
    });
  });

  it("rejects only when no answer came", async () => {
    fetchMock().mockRejectedValue(new TypeError("Load failed"));
    await expect(runConnectorTest("slack")).rejects.toThrow("Load failed");
  });
});

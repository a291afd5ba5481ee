import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../test/fakeBridge";
import { changeLanguageForTest } from "../../test/i18nTest";
import { config } from "../settings";
import { RequestTimeoutError } from "./client";
import {
  buildListQuery,
  checkTrackingStatus,
  integrationGet,
  retryRecording,
  StatusCheckError,
} from "./requests";

let fetchMock: ReturnType<typeof vi.fn<typeof fetch>>;

beforeEach(() => {
  fetchMock = vi.fn<typeof fetch>(async () => new Response("{}", { status: 200 }));
  vi.stubGlobal("fetch", fetchMock);
  installFakeBridge().invoke.mockResolvedValue(null);
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("buildListQuery", () => {
  it.each([
    { query: undefined, text: "" },
    { query: {}, text: "" },
    { query: { limit: 0, skip: 0 }, text: "?limit=0&skip=0" },
    {
      query: { sortType: "desc", key: "", sortKey: "createdAt", limit: 10 },
      text: "?limit=10&sortKey=createdAt&sortType=desc",
    },
    { query: { key: "a b&c" }, text: "?key=a+b%26c" },
  ])("$query -> $text", ({ query, text }) => {
    expect(buildListQuery(query)).toBe(text);
  });
});

describe("checkTrackingStatus", () => {
  // The time-out is recognised by the word "timeout" in its text: only the English text has it,
  // so in the other languages a timed-out check reads as any other failed check.
  it.each([
    { language: "en", generic: false },
    { language: "fr", generic: true },
    { language: "jp", generic: true },
    { language: "ee", generic: true },
  ])("a time-out after 10 s in $language", async ({ language, generic }) => {
    vi.useFakeTimers();
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    fetchMock.mockImplementation(
      (_url, init) =>
        new Promise((_resolve, reject) => {
          init?.signal?.addEventListener("abort", () =>
            reject(new DOMException("aborted", "AbortError")),
          );
        }),
    );
    await changeLanguageForTest(language, async () => {
      const pending = checkTrackingStatus("tk-1").catch((e: unknown) => e);
      await vi.advanceTimersByTimeAsync(10_001);
      const failure = await pending;
      if (generic) {
        expect(failure).not.toBeInstanceOf(RequestTimeoutError);
        expect((failure as Error).message).toBe(
          "Something went wrong when checking status for tracking key: tk-1",
        );
      } else {
        expect(failure).toBeInstanceOf(RequestTimeoutError);
      }
    });
    expect(warn.mock.calls).toEqual(
      generic ? [] : [["Status check timeout, will retry on next poll"]],
    );
    expect(fetchMock.mock.calls[0]?.[0]).toBe(
      `${config().SUMMARY_API_BASE_URL}/status-tracking/tk-1`,
    );
  });

  it.each([
    {
      name: "a 500",
      act: () => fetchMock.mockResolvedValue(new Response("", { status: 500 })),
      transient: true,
    },
    {
      name: "a 503",
      act: () => fetchMock.mockResolvedValue(new Response("", { status: 503 })),
      transient: true,
    },
    {
      name: "a transport failure",
      act: () => fetchMock.mockRejectedValue(new TypeError("Failed to fetch")),
      transient: true,
    },
    {
      name: "a 404",
      act: () => fetchMock.mockResolvedValue(new Response("", { status: 404 })),
      transient: false,
    },
    {
      name: "a 400",
      act: () => fetchMock.mockResolvedValue(new Response("", { status: 400 })),
      transient: false,
    },
  ])(
    "turns $name into the status-check text, transient: $transient",
    async ({ act, transient }) => {
      act();
      const error = await checkTrackingStatus("k9").catch((e: unknown) => e);
      expect(error).toBeInstanceOf(StatusCheckError);
      expect((error as StatusCheckError).message).toBe(
        "Something went wrong when checking status for tracking key: k9",
      );
      expect((error as StatusCheckError).transient).toBe(transient);
    },
  );
});

describe("retryRecording", () => {
  it.each([
    { body: '{"error":"E","message":"M"}', text: "E" },
    { body: '{"message":"M"}', text: "M" },
    { body: "not json", text: "Retry failed (HTTP 502)" },
  ])("a failed retry says $text", async ({ body, text }) => {
    fetchMock.mockResolvedValue(new Response(body, { status: 502 }));
    await expect(retryRecording("r1")).rejects.toThrowError(text);
  });

  it("answers success when the good answer is not JSON", async () => {
    fetchMock.mockResolvedValue(new Response("", { status: 200 }));
    await expect(retryRecording("r1")).resolves.toEqual({ success: true });
  });
});

describe("integration adapters", () => {
  it.each([
    {
      path: "/slack/channels?x=1",
      body: { data: { channels: [1], slackChannelId: "C1" } },
      adapted: { success: true, data: [1], slackChannelId: "C1" },
    },
    {
      path: "attio/deals",
      body: { data: { deals: [], dealsObjectMissing: "yes" } },
      adapted: { success: true, data: [], dealsObjectMissing: false },
    },
    { path: "zendesk/tickets", body: "not json", adapted: { success: true, data: undefined } },
  ])("adapts GET $path", async ({ path, body, adapted }) => {
    fetchMock.mockResolvedValue(
      new Response(typeof body === "string" ? body : JSON.stringify(body), { status: 200 }),
    );
    const response = await integrationGet(path);
    expect(await response.json()).toEqual(adapted);
    expect(await response.text()).toBe(JSON.stringify(adapted));
    expect(fetchMock.mock.calls[0]?.[0]).toBe(
      `${config().AUTH_API_BASE_URL}/integrations/${path.replace(/^\//, "")}`,
    );
  });

  it("passes unknown paths and failed answers unchanged", async () => {
    const plain = new Response('{"data":{"x":1}}', { status: 200 });
    fetchMock.mockResolvedValueOnce(plain);
    expect(await integrationGet("notion/pages")).toBe(plain);
    const failed = new Response("", { status: 403 });
    fetchMock.mockResolvedValueOnce(failed);
    expect(await integrationGet("slack/channels")).toBe(failed);
  });
});

import { describe, expect, it, vi } from "vitest";
import { RequestTimeoutError } from "../../../lib/api/client";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { changeLanguageForTest } from "../../../test/i18nTest";
import { checkTrackingStatus, decodeTrackingStatus, StatusCheckError } from "./checkTrackingStatus";

const fetchMock = stubFetchPerTest();

describe("checkTrackingStatus", () => {
  // The time-out is told by its kind, so it reads as one in every language, not only in English,
  // whose text happens to say "timeout".
  it.each(["en", "fr", "jp", "ee"])("a time-out after 10 s in %s", async (language) => {
    vi.useFakeTimers();
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    fetchMock().mockImplementation(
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
      expect(failure).toBeInstanceOf(RequestTimeoutError);
    });
    expect(warn.mock.calls).toEqual([["Status check timeout, will retry on next poll"]]);
    expect(fetchMock().mock.calls[0]?.[0]).toBe(
      `${config().SUMMARY_API_BASE_URL}/status-tracking/tk-1`,
    );
  });

  it.each([
    {
      name: "a 500",
      act: () => fetchMock().mockResolvedValue(new Response("", { status: 500 })),
      status: 500,
      transient: true,
    },
    {
      name: "a 503",
      act: () => fetchMock().mockResolvedValue(new Response("", { status: 503 })),
      status: 503,
      transient: true,
    },
    {
      name: "a transport failure",
      act: () => fetchMock().mockRejectedValue(new TypeError("Failed to fetch")),
      status: undefined,
      transient: true,
    },
    {
      name: "a 404",
      act: () => fetchMock().mockResolvedValue(new Response("", { status: 404 })),
      status: 404,
      transient: false,
    },
    {
      name: "a 400",
      act: () => fetchMock().mockResolvedValue(new Response("", { status: 400 })),
      status: 400,
      transient: false,
    },
  ])(
    "turns $name into the status-check text, transient: $transient, with its status",
    async ({ act, status, transient }) => {
      act();
      const error = await checkTrackingStatus("k9").catch((e: unknown) => e);
      expect(error).toBeInstanceOf(StatusCheckError);
      expect((error as StatusCheckError).message).toBe(
        "Something went wrong when checking status for tracking key: k9",
      );
      expect((error as StatusCheckError).transient).toBe(transient);
      expect((error as StatusCheckError).status).toBe(status);
    },
  );
});

describe("decodeTrackingStatus", () => {
  it.each([
    {
      name: "a finished answer keeps its other members",
      body: { data: { finished: true, success: true, progress: 100, stage: "done" } },
      status: { finished: true, success: true, progress: 100, stage: "done" },
    },
    {
      name: "an answer under way",
      body: { data: { finished: false, success: false, inProgress: true, progress: 42.5 } },
      status: { finished: false, success: false, inProgress: true, progress: 42.5 },
    },
    {
      name: "missing members read as not finished, at 0 %",
      body: { data: {} },
      status: { finished: false, success: false, progress: 0 },
    },
    {
      name: "no data at all",
      body: { message: "ok" },
      status: { finished: false, success: false, progress: 0 },
    },
    {
      name: "a body that is not an object",
      body: "finished",
      status: { finished: false, success: false, progress: 0 },
    },
    {
      name: "mistyped members are not taken for true or for a number",
      body: { data: { finished: "true", success: 1, inProgress: "yes", progress: "80" } },
      status: { finished: false, success: false, progress: 0 },
    },
    {
      name: "a progress that is not finite",
      body: { data: { finished: false, success: false, progress: null } },
      status: { finished: false, success: false, progress: 0 },
    },
  ])("$name", ({ body, status }) => {
    expect(decodeTrackingStatus(body)).toStrictEqual(status);
  });

  it("answers the decoded status of an ok answer", async () => {
    fetchMock().mockResolvedValue(
      new Response('{"data":{"finished":true,"success":"no","progress":100}}', { status: 200 }),
    );
    await expect(checkTrackingStatus("k1")).resolves.toStrictEqual({
      finished: true,
      success: false,
      progress: 100,
    });
  });
});

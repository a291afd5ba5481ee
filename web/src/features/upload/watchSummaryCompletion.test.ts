import { QueryClient } from "@tanstack/react-query";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { TOAST_EVENT, type ToastInput } from "../../components/ui/toast";
import { queryKeys } from "../../lib/api/keys";
import { config } from "../../lib/settings";
import { stubFetchPerTest } from "../../test/fetchStub";
import { changeLanguageForTest } from "../../test/i18nTest";
import {
  SUMMARY_POLL_MS,
  SUMMARY_WATCH_CAP_MS,
  watchSummaryCompletion,
} from "./watchSummaryCompletion";

const reportSummaryOutcome = vi.hoisted(() => vi.fn());
vi.mock("../notifications", async (original) => ({
  ...(await original<object>()),
  reportSummaryOutcome,
}));

const fetchMock = stubFetchPerTest();
let toasts: ToastInput[];
let client: QueryClient;
const onToast = (event: Event) => toasts.push((event as CustomEvent<ToastInput>).detail);

const status = (data: Record<string, unknown>) =>
  new Response(JSON.stringify({ data }), { status: 200 });
const running = () => status({ finished: false, success: false, inProgress: true, progress: 40 });
const hang = (_url: unknown, init?: RequestInit) =>
  new Promise<Response>((_resolve, reject) =>
    init?.signal?.addEventListener("abort", () =>
      reject(new DOMException("aborted", "AbortError")),
    ),
  );

const statusCalls = () =>
  fetchMock().mock.calls.filter(([url]) =>
    String(url).startsWith(`${config().SUMMARY_API_BASE_URL}/status-tracking/`),
  ).length;

beforeEach(() => {
  vi.useFakeTimers();
  toasts = [];
  window.addEventListener(TOAST_EVENT, onToast);
  reportSummaryOutcome.mockClear();
  client = new QueryClient();
  client.setQueryData(queryKeys.session(), { id: "u1", email: "a@example.test" });
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});

afterEach(() => {
  window.removeEventListener(TOAST_EVENT, onToast);
});

describe("the summary watch", () => {
  it.each([
    {
      name: "finished with success",
      last: () => status({ finished: true, success: true, progress: 100 }),
      toast: {
        type: "success",
        title: "Summary completed",
        description: "Your summary has been completed. Please check your email for the summary.",
      },
      successes: 1,
      outcome: "success",
    },
    {
      name: "finished without success",
      last: () => status({ finished: true, success: false, progress: 100 }),
      toast: {
        type: "error",
        title: "Summary failed",
        description: "Oops! Something went wrong while summarizing your file. Please try again.",
      },
      successes: 0,
      outcome: "failed",
    },
  ])("ends when $name, after polls every 30 s", async ({ last, toast, successes, outcome }) => {
    fetchMock()
      .mockResolvedValueOnce(running())
      .mockResolvedValueOnce(running())
      .mockResolvedValueOnce(last());
    const onSuccess = vi.fn();
    const onStatusUpdate = vi.fn();
    const invalidate = vi.spyOn(client, "invalidateQueries");
    const watch = watchSummaryCompletion("tk-1", {
      onSuccess,
      onStatusUpdate,
      queryClient: client,
    });
    await vi.advanceTimersByTimeAsync(0);
    expect(statusCalls()).toBe(1);
    await vi.advanceTimersByTimeAsync(2 * SUMMARY_POLL_MS);
    await expect(watch.ended).resolves.toBe("finished");
    expect(toasts).toStrictEqual([toast]);
    expect(onSuccess).toHaveBeenCalledTimes(successes);
    // Polled outside the cache: the notification watcher hears of the end from here.
    expect(reportSummaryOutcome.mock.calls).toEqual([[{ outcome, trackingKey: "tk-1" }]]);
    expect(onStatusUpdate.mock.calls[0]?.[0]).toStrictEqual({
      success: false,
      finished: false,
      inProgress: true,
      progress: 40,
    });
    expect(invalidate).toHaveBeenCalledWith({ queryKey: queryKeys.recordings() });
    await vi.advanceTimersByTimeAsync(5 * SUMMARY_POLL_MS);
    expect(statusCalls()).toBe(3);
  });

  it("ends on a 404: the service does not know the tracking key", async () => {
    fetchMock().mockResolvedValue(new Response("", { status: 404 }));
    const watch = watchSummaryCompletion("gone", { queryClient: client });
    await expect(watch.ended).resolves.toBe("not_found");
    expect(toasts).toStrictEqual([
      expect.objectContaining({ type: "error", title: "Summary not found" }),
    ]);
    await vi.advanceTimersByTimeAsync(3 * SUMMARY_POLL_MS);
    expect(statusCalls()).toBe(1);
  });

  it.each(["en", "fr"])("goes on after a failed poll and a time-out (%s)", async (language) => {
    await changeLanguageForTest(language, async () => {
      fetchMock()
        .mockResolvedValueOnce(new Response("", { status: 500 }))
        .mockImplementationOnce(hang)
        .mockResolvedValueOnce(status({ finished: true, success: true }));
      const watch = watchSummaryCompletion("tk-2", { queryClient: client });
      await vi.advanceTimersByTimeAsync(2 * SUMMARY_POLL_MS);
      await expect(watch.ended).resolves.toBe("finished");
    });
    expect(vi.mocked(console.error).mock.calls[0]?.[0]).toBe("Error checking completion status:");
    expect(vi.mocked(console.warn).mock.calls.map((c) => c[0])).toContain(
      "Status check timeout, will retry on next poll:",
    );
  });

  it("ends after its cap, saying the summary is still under way", async () => {
    fetchMock().mockImplementation(async () => running());
    const watch = watchSummaryCompletion("slow", { queryClient: client });
    await vi.advanceTimersByTimeAsync(SUMMARY_WATCH_CAP_MS);
    await expect(watch.ended).resolves.toBe("cap");
    expect(statusCalls()).toBe(SUMMARY_WATCH_CAP_MS / SUMMARY_POLL_MS);
    expect(toasts).toStrictEqual([
      expect.objectContaining({ type: "info", title: "Still summarizing" }),
    ]);
  });

  it("ends at logout without a word, also with a poll in flight", async () => {
    fetchMock()
      .mockImplementationOnce(async () => running())
      .mockImplementationOnce(hang);
    const watch = watchSummaryCompletion("tk-3", { queryClient: client });
    await vi.advanceTimersByTimeAsync(SUMMARY_POLL_MS);
    expect(statusCalls()).toBe(2);
    // Logout sets the session entry to null and keeps it.
    client.setQueryData(queryKeys.session(), null);
    await expect(watch.ended).resolves.toBe("signed_out");
    await vi.advanceTimersByTimeAsync(3 * SUMMARY_POLL_MS);
    expect(statusCalls()).toBe(2);
    expect(toasts).toStrictEqual([]);
  });

  it("an update of the signed-in user does not end it; stop does", async () => {
    fetchMock().mockImplementation(async () => running());
    const watch = watchSummaryCompletion("tk-4", { queryClient: client });
    client.setQueryData(queryKeys.session(), { id: "u1", email: "b@example.test" });
    await vi.advanceTimersByTimeAsync(SUMMARY_POLL_MS);
    expect(statusCalls()).toBe(2);
    watch.stop();
    await expect(watch.ended).resolves.toBe("stopped");
    await vi.advanceTimersByTimeAsync(3 * SUMMARY_POLL_MS);
    expect(statusCalls()).toBe(2);
  });
});

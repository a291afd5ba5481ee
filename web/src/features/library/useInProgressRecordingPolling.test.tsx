import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../lib/api/keys";
import { stubFetchPerTest } from "../../test/fetchStub";
import type { RecordingListPage } from "./api/recordingPage";
import type { Recording } from "./api/recordingRecord";
import { toRecordingListItem, type RecordingListItem } from "./recordingListItem";
import {
  selectPolledRecordings,
  useInProgressRecordingPolling,
} from "./useInProgressRecordingPolling";
import { usePatchRecordingInLists } from "./usePatchRecordingInLists";

const fetchMock = stubFetchPerTest();

const item = (id: string, fields: Partial<Recording> = {}): RecordingListItem =>
  toRecordingListItem({
    id,
    key: `key-${id}`,
    status: "in_progress",
    lastStatusTrackingKey: `tk-${id}`,
    participants: [],
    file: [],
    ...fields,
  });

describe("selectPolledRecordings", () => {
  it.each([
    { name: "in progress with a tracking key", fields: {}, polled: true },
    { name: "written In-Progress", fields: { status: "In-Progress" }, polled: true },
    { name: "without a tracking key", fields: { lastStatusTrackingKey: "" }, polled: false },
    { name: "failed", fields: { status: "failed" }, polled: false },
    { name: "ready", fields: { status: "ready" }, polled: false },
  ])("$name: polled $polled", ({ fields, polled }) => {
    expect(selectPolledRecordings([item("r1", fields)]).length).toBe(polled ? 1 : 0);
  });

  it("takes the first ten in list order", () => {
    const items = Array.from({ length: 12 }, (_, i) => item(`r${i}`));
    expect(selectPolledRecordings(items).map((i) => i.id)).toEqual(
      items.slice(0, 10).map((i) => i.id),
    );
  });
});

const statusCalls = () =>
  fetchMock().mock.calls.filter(([url]) => String(url).includes("/status-tracking/"));
const recordingCalls = () =>
  fetchMock().mock.calls.filter(([url]) => String(url).includes("/public/recordings/"));
const json = (body: unknown, status = 200) =>
  new Response(JSON.stringify(body), { status, headers: { "Content-Type": "application/json" } });

/** Status answers in turn (the last one repeats) and the recording fetch's answer. */
function answer(statuses: (() => Promise<Response>)[], recording: () => Response) {
  let n = 0;
  fetchMock().mockImplementation(async (url) => {
    const text = String(url);
    if (text.includes("/status-tracking/")) {
      const next = statuses[Math.min(n, statuses.length - 1)]!;
      n += 1;
      return next();
    }
    if (text.includes("/public/recordings/")) return recording();
    return json({});
  });
}
const running = () => Promise.resolve(json({ data: { finished: false } }));
const finished = () => Promise.resolve(json({ data: { finished: true, success: true } }));

const params = { limit: 10, skip: 0, key: "", sortKey: "createdAt", sortType: "desc" };

function setUp(items: RecordingListItem[]) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  client.setQueryData<RecordingListPage>(queryKeys.recordingsPage("all", params), {
    items,
    total: items.length,
  });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
  const hook = renderHook(
    ({ list }: { list: RecordingListItem[] }) =>
      useInProgressRecordingPolling(list, usePatchRecordingInLists()),
    { wrapper, initialProps: { list: items } },
  );
  const listed = () =>
    client.getQueryData<RecordingListPage>(queryKeys.recordingsPage("all", params))?.items;
  return { client, hook, listed };
}

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

describe("useInProgressRecordingPolling", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });

  it("polls every 5 s, then fetches, caches and patches the finished recording in place", async () => {
    answer([running, finished], () =>
      json({
        data: { id: "r1", key: "key-r1", name: "Done", status: "ready", participants: ["Ann"] },
      }),
    );
    const other = item("r2", { status: "ready" });
    const { client, listed } = setUp([item("r1"), other]);
    await advance(4_999);
    expect(statusCalls()).toHaveLength(0);
    await advance(1);
    expect(statusCalls()).toHaveLength(1);
    expect(String(statusCalls()[0]?.[0])).toMatch(/\/status-tracking\/tk-r1$/);
    expect(listed()?.[0]?.status).toBe("in_progress");
    await advance(5_000);
    expect(statusCalls()).toHaveLength(2);
    expect(recordingCalls()).toHaveLength(1);
    expect(client.getQueryData(queryKeys.recording("key-r1"))).toMatchObject({ name: "Done" });
    expect(listed()?.[0]).toMatchObject({
      status: "ready",
      title: "Done",
      participants: [{ name: "Ann", color: "blue" }],
    });
    expect(listed()?.[1]).toBe(other);
    await advance(20_000);
    expect(statusCalls()).toHaveLength(2);
  });

  it("skips a tick while the poll before it still waits for its answer", async () => {
    let release: (response: Response) => void = () => {};
    const hanging = () =>
      new Promise<Response>((resolve) => {
        release = resolve;
      });
    answer([hanging, running], () => json({}));
    setUp([item("r1")]);
    await advance(5_000);
    expect(statusCalls()).toHaveLength(1);
    await advance(10_000);
    expect(statusCalls()).toHaveLength(1);
    await act(async () => release(json({ data: { finished: false } })));
    await advance(5_000);
    expect(statusCalls()).toHaveLength(2);
  });

  it("polls at once when the window is shown again, not while it is hidden", async () => {
    answer([running], () => json({}));
    setUp([item("r1"), item("r2")]);
    const hidden = vi.spyOn(document, "hidden", "get").mockReturnValue(true);
    await act(async () => void document.dispatchEvent(new Event("visibilitychange")));
    expect(statusCalls()).toHaveLength(0);
    hidden.mockReturnValue(false);
    await act(async () => void document.dispatchEvent(new Event("visibilitychange")));
    expect(statusCalls().map(([url]) => String(url).split("/").pop())).toEqual(["tk-r1", "tk-r2"]);
  });

  it("warns of a failed poll and polls again at the next tick", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    answer([() => Promise.resolve(new Response("", { status: 500 })), running], () => json({}));
    setUp([item("r1")]);
    await advance(5_000);
    expect(warn).toHaveBeenCalledWith(
      "[useInProgressRecordingPolling] poll failed for recording r1:",
      expect.any(Error),
    );
    await advance(5_000);
    expect(statusCalls()).toHaveLength(2);
  });

  it("fetches the lists again when a finished recording cannot be had by its key", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    answer([finished], () => new Response("", { status: 404 }));
    const { client } = setUp([item("tk-upload", { key: "tk-upload" })]);
    await advance(5_000);
    expect(recordingCalls()).toHaveLength(1);
    expect(client.getQueryState(queryKeys.recordingsPage("all", params))?.isInvalidated).toBe(true);
  });

  it("follows a new tracking key, drops items that left, and stops when unmounted", async () => {
    answer([running], () => json({}));
    const { hook } = setUp([item("r1"), item("r2")]);
    await advance(5_000);
    expect(statusCalls()).toHaveLength(2);
    hook.rerender({ list: [item("r1", { lastStatusTrackingKey: "tk-new" })] });
    await advance(5_000);
    expect(
      statusCalls()
        .slice(2)
        .map(([url]) => String(url).split("/").pop()),
    ).toEqual(["tk-new"]);
    hook.unmount();
    await advance(20_000);
    expect(statusCalls()).toHaveLength(3);
  });
});

import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { queryKeys } from "../../../lib/api/keys";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { toRecordingListItem } from "../recordingListItem";
import { patchRecordingInLists } from "../usePatchRecordingInLists";
import {
  usePrefetchRecordingTabs,
  useRecordingsList,
  useRecordingTabTotals,
  type RecordingsListInput,
} from "./recordingLists";
import type { RecordingListPage } from "./recordingPage";

const fetchMock = stubFetchPerTest();
const base = config().SUMMARY_API_BASE_URL;

const page = (total: number, ...names: string[]) =>
  new Response(
    JSON.stringify({
      data: { list: names.map((name, i) => ({ id: `${name}-${i}`, name })), metadata: { total } },
    }),
    { status: 200 },
  );

function client() {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
  );
  return { queryClient, wrapper };
}

const requested = () => fetchMock().mock.calls.map(([url]) => String(url).slice(base.length));

describe("useRecordingsList", () => {
  const input: RecordingsListInput = {
    activeTab: "shared",
    key: "plan",
    sortBy: "Oldest",
    pageIndex: 1,
    pageSize: 9,
  };

  it("lists a tab's page under its parameters, as list items", async () => {
    fetchMock().mockResolvedValue(page(12, "Weekly"));
    const { queryClient, wrapper } = client();
    const { result } = renderHook(() => useRecordingsList(input), { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(requested()).toEqual([
      "/recordings/shared-with-me?limit=9&skip=9&key=plan&sortKey=createdAt&sortType=asc",
    ]);
    expect(result.current.data?.total).toBe(12);
    expect(result.current.data?.items[0]).toMatchObject({ title: "Weekly", description: "" });
    const key = queryKeys.recordingsPage("shared", {
      limit: 9,
      skip: 9,
      key: "plan",
      sortKey: "createdAt",
      sortType: "asc",
    });
    expect(queryClient.getQueryData(key)).toBe(result.current.data);
  });

  it("keeps the page shown before while the next one loads", async () => {
    let release: (response: Response) => void = () => {};
    fetchMock()
      .mockResolvedValueOnce(page(30, "First"))
      .mockImplementationOnce(() => new Promise((resolve) => (release = resolve)));
    const { wrapper } = client();
    const { result, rerender } = renderHook(
      (props: RecordingsListInput) => useRecordingsList(props),
      {
        wrapper,
        initialProps: { ...input, pageIndex: 0 },
      },
    );
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    rerender({ ...input, pageIndex: 1 });
    expect(result.current.isPlaceholderData).toBe(true);
    expect(result.current.data?.items[0]?.title).toBe("First");
    await waitFor(() => expect(fetchMock()).toHaveBeenCalledTimes(2));
    expect(result.current.data?.items[0]?.title).toBe("First");
    await act(async () => release(page(30, "Second")));
    await waitFor(() => expect(result.current.data?.items[0]?.title).toBe("Second"));
  });

  it("a failed list is an error, not an empty page", async () => {
    fetchMock().mockResolvedValue(new Response("", { status: 500 }));
    const { wrapper } = client();
    const { result } = renderHook(() => useRecordingsList({ ...input, activeTab: "all" }), {
      wrapper,
    });
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(result.current.error?.message).toBe("Failed to fetch all recordings");
    expect(result.current.data).toBeUndefined();
  });
});

describe("tab totals and their prefetch", () => {
  const input = { key: "", sortBy: "Newest", pageSize: 10 };
  const firstPages = [
    "/recordings/all?limit=10&skip=0&sortKey=createdAt&sortType=desc",
    "/recordings?limit=10&skip=0&sortKey=createdAt&sortType=desc",
    "/recordings/shared-with-me?limit=10&skip=0&sortKey=createdAt&sortType=desc",
  ];

  function answerByTab() {
    fetchMock().mockImplementation(async (url) => {
      const path = String(url).slice(base.length);
      if (path.startsWith("/recordings/all")) return page(31);
      if (path.startsWith("/recordings/shared-with-me")) return new Response("", { status: 502 });
      return page(4);
    });
  }

  it("counts each tab, says which failed, and shares the entry of the tab's first page", async () => {
    answerByTab();
    const { wrapper } = client();
    const { result } = renderHook(
      () => ({
        totals: useRecordingTabTotals(input),
        list: useRecordingsList({ ...input, activeTab: "all", pageIndex: 0 }),
      }),
      { wrapper },
    );
    expect(result.current.totals).toMatchObject({ all: 0, mine: 0, shared: 0 });
    await waitFor(() => expect(result.current.totals.failed.shared).toBe(true));
    await waitFor(() => expect(result.current.totals.mine).toBe(4));
    expect(result.current.totals).toStrictEqual({
      all: 31,
      mine: 4,
      shared: 0,
      failed: { all: false, mine: false, shared: true },
    });
    expect(result.current.list.data?.total).toBe(31);
    expect([...requested()].sort()).toEqual([...firstPages].sort());
  });

  it("follows a count that moves, and a tab that fails later", async () => {
    let allTotal = 31;
    let sharedFails = false;
    fetchMock().mockImplementation(async (url) => {
      const path = String(url).slice(base.length);
      if (path.startsWith("/recordings/all")) return page(allTotal);
      if (path.startsWith("/recordings/shared-with-me") && sharedFails)
        return new Response("", { status: 502 });
      return page(4);
    });
    const { queryClient, wrapper } = client();
    const { result } = renderHook(() => useRecordingTabTotals(input), { wrapper });
    await waitFor(() => expect(result.current).toMatchObject({ all: 31, mine: 4, shared: 4 }));
    allTotal = 32;
    sharedFails = true;
    await act(() => queryClient.refetchQueries({ queryKey: queryKeys.recordings() }));
    await waitFor(() => expect(result.current.all).toBe(32));
    expect(result.current).toStrictEqual({
      all: 32,
      mine: 4,
      shared: 4,
      failed: { all: false, mine: false, shared: true },
    });
  });

  it("prefetches the three first pages in order, once per mount", async () => {
    answerByTab();
    const { queryClient, wrapper } = client();
    const { rerender } = renderHook((props) => usePrefetchRecordingTabs(props), {
      wrapper,
      initialProps: input,
    });
    await waitFor(() => expect(requested()).toHaveLength(3));
    expect(requested()).toEqual(firstPages);
    rerender({ ...input, key: "later" });
    await act(async () => {});
    expect(requested()).toHaveLength(3);
    const cached = queryClient.getQueryData<RecordingListPage>(
      queryKeys.recordingsPage("mine", {
        limit: 10,
        skip: 0,
        key: "",
        sortKey: "createdAt",
        sortType: "desc",
      }),
    );
    expect(cached?.total).toBe(4);
  });
});

describe("patching recordings in the lists", () => {
  it("changes the item in every entry that lists it and leaves the others as they are", () => {
    const queryClient = new QueryClient();
    const item = toRecordingListItem({ id: "r1", name: "Old", participants: [], file: [] });
    const stranger = toRecordingListItem({ id: "r9", participants: [], file: [] });
    const withIt = { items: [stranger, item], total: 2 };
    const without = { items: [stranger], total: 1 };
    const keys = [
      queryKeys.recordingsPage("all", { limit: 9, skip: 0 }),
      queryKeys.recordingsPage("mine", { limit: 9, skip: 0, key: "old" }),
      queryKeys.recordingsPage("shared", { limit: 9, skip: 0 }),
    ] as const;
    queryClient.setQueryData(keys[0], withIt);
    queryClient.setQueryData(keys[1], withIt);
    queryClient.setQueryData(keys[2], without);
    const single = { id: "r1", name: "Old", participants: [], file: [] };
    queryClient.setQueryData(queryKeys.recording("k1"), single);

    patchRecordingInLists(queryClient, "r1", { name: "New", status: "ready" });

    for (const key of keys.slice(0, 2)) {
      const patched = queryClient.getQueryData<RecordingListPage>(key);
      expect(patched?.items[1]).toMatchObject({ name: "New", title: "New", status: "ready" });
      expect(patched?.items[0]).toBe(stranger);
    }
    expect(queryClient.getQueryData(keys[2])).toBe(without);
    expect(queryClient.getQueryData(queryKeys.recording("k1"))).toBe(single);
  });
});

import { QueryClient } from "@tanstack/react-query";
import { describe, expect, it } from "vitest";
import { queryKeys } from "../../lib/api/keys";
import { withTimeZone } from "../../test/timeZone";
import type { RecordingListItem, RecordingListPage } from "../library";
import {
  applyUploadPlaceholders,
  insertUploadPlaceholder,
  isPlaceholderPage,
  settleUploadPlaceholder,
  uploadPlaceholderItem,
} from "./uploadPlaceholder";

const FIRST = { limit: 10, skip: 0, key: "", sortKey: "createdAt", sortType: "desc" };

const row = (id: string, trackingKey?: string): RecordingListItem => ({
  id,
  key: `key-${id}`,
  status: "completed",
  ...(trackingKey ? { lastStatusTrackingKey: trackingKey } : {}),
  file: [],
  participants: [],
  title: id,
  description: "",
  dateLabel: "",
  timeLabel: "",
});
const page = (items: RecordingListItem[], total = items.length): RecordingListPage => ({
  items,
  total,
});
const ids = (p: RecordingListPage | undefined) => p?.items.map((item) => item.id);

describe("the placeholder row", () => {
  it("is an in-progress stand-in keyed by the tracking key, dated in local time", () => {
    // 23:30 UTC on the 4th is already the 5th, 01:30 two hours east.
    const item = withTimeZone("Etc/GMT-2", () =>
      uploadPlaceholderItem("trk-1", "standup.wav", new Date("2025-03-04T23:30:00Z")),
    );
    expect(item).toMatchObject({
      id: "trk-1",
      key: "trk-1",
      lastStatusTrackingKey: "trk-1",
      name: "standup.wav",
      title: "standup.wav",
      status: "in_progress",
      createdAt: "2025-03-04T23:30:00.000Z",
      dateLabel: "5.3.2025",
      participants: [],
      file: [],
      uploadPending: true,
    });
    // The clock's separator is the locale's; the hour, minute and offset are the zone's.
    expect(item.timeLabel).toMatch(/^01\D30 GMT\+0200$/);
    expect(uploadPlaceholderItem("trk-2", "").title).toBe("Uploading recording…");
  });

  it.each([
    ["first page of all", queryKeys.recordingsPage("all", FIRST), true],
    ["first page of mine", queryKeys.recordingsPage("mine", FIRST), true],
    ["first page without parameters", queryKeys.recordingsPage("all", {}), true],
    ["shared tab", queryKeys.recordingsPage("shared", FIRST), false],
    ["a search", queryKeys.recordingsPage("all", { ...FIRST, key: "plan" }), false],
    ["a later page", queryKeys.recordingsPage("mine", { ...FIRST, skip: 10 }), false],
    ["a single recording", queryKeys.recording("trk-1"), false],
  ])("goes on the %s: %s", (_name, key, expected) => {
    expect(isPlaceholderPage(key)).toBe(expected);
  });

  const a = uploadPlaceholderItem("trk-a", "a.mp3");
  const b = uploadPlaceholderItem("trk-b", "b.mp3");
  it.each([
    {
      name: "put first, the total one more",
      page: page([row("r1")], 7),
      placeholders: [a],
      items: ["trk-a", "r1"],
      total: 8,
      arrived: [],
    },
    {
      name: "the newest upload first",
      page: page([row("r1")]),
      placeholders: [a, b],
      items: ["trk-b", "trk-a", "r1"],
      total: 3,
      arrived: [],
    },
    {
      name: "not twice",
      page: page([a, row("r1")], 2),
      placeholders: [a],
      items: ["trk-a", "r1"],
      total: 2,
      arrived: [],
    },
    {
      name: "dropped once a row carries its tracking key",
      page: page([a, row("r9", "trk-a"), row("r1")], 3),
      placeholders: [a],
      items: ["r9", "r1"],
      total: 2,
      arrived: ["trk-a"],
    },
    {
      name: "not put on a page that lists the recording",
      page: page([row("r9", "trk-a")], 1),
      placeholders: [a, b],
      items: ["trk-b", "r9"],
      total: 2,
      arrived: ["trk-a"],
    },
  ])("$name", ({ page: given, placeholders, items, total, arrived }) => {
    const pass = applyUploadPlaceholders(given, placeholders);
    expect(ids(pass.page)).toEqual(items);
    expect(pass.page?.total).toBe(total);
    expect(pass.arrived).toEqual(arrived);
  });

  it("leaves a missing page missing", () => {
    expect(applyUploadPlaceholders(undefined, [a])).toEqual({ page: undefined, arrived: [] });
  });
});

describe("the placeholder in the cache", () => {
  const allKey = queryKeys.recordingsPage("all", FIRST);
  const mineKey = queryKeys.recordingsPage("mine", FIRST);
  const searchKey = queryKeys.recordingsPage("all", { ...FIRST, key: "plan" });
  const laterKey = queryKeys.recordingsPage("all", { ...FIRST, skip: 10 });

  function cache() {
    const client = new QueryClient();
    client.setQueryData(allKey, page([row("r1")]));
    client.setQueryData(searchKey, page([row("r1")]));
    client.setQueryData(laterKey, page([row("r11")], 11));
    return client;
  }
  /** What a refetch of the page brings: the service's answer, written as a fetch does. */
  const answer = (client: QueryClient, key: typeof allKey, p: RecordingListPage) =>
    client.fetchQuery({ queryKey: key, queryFn: () => p, staleTime: 0 });

  it("goes on the first pages only, and survives the refetches until its row arrives", async () => {
    const client = cache();
    insertUploadPlaceholder("trk-1", "standup.wav", { queryClient: client });
    insertUploadPlaceholder("trk-1", "standup.wav", { queryClient: client });
    expect(ids(client.getQueryData(allKey))).toEqual(["trk-1", "r1"]);
    expect(client.getQueryData<RecordingListPage>(allKey)?.total).toBe(2);
    expect(ids(client.getQueryData(searchKey))).toEqual(["r1"]);
    expect(ids(client.getQueryData(laterKey))).toEqual(["r11"]);

    // The refetch right after the upload does not list it yet; nor does "mine", fetched later.
    await answer(client, allKey, page([row("r1")]));
    await answer(client, mineKey, page([row("r2")]));
    expect(ids(client.getQueryData(allKey))).toEqual(["trk-1", "r1"]);
    expect(ids(client.getQueryData(mineKey))).toEqual(["trk-1", "r2"]);

    // Its recording comes: the placeholder leaves every page, and later answers bring none.
    await answer(client, allKey, page([row("r9", "trk-1"), row("r1")]));
    expect(ids(client.getQueryData(allKey))).toEqual(["r9", "r1"]);
    expect(ids(client.getQueryData(mineKey))).toEqual(["r2"]);
    await answer(client, mineKey, page([row("r2")]));
    expect(ids(client.getQueryData(mineKey))).toEqual(["r2"]);
  });

  it("settled without a recording it goes at once; after a finished summary the refetch replaces it", async () => {
    const client = cache();
    insertUploadPlaceholder("trk-1", "a.wav", { queryClient: client });
    insertUploadPlaceholder("trk-2", "b.wav", { queryClient: client });
    expect(ids(client.getQueryData(allKey))).toEqual(["trk-2", "trk-1", "r1"]);

    settleUploadPlaceholder("trk-1", { queryClient: client });
    expect(ids(client.getQueryData(allKey))).toEqual(["trk-2", "r1"]);

    settleUploadPlaceholder("trk-2", { queryClient: client, keepShown: true });
    expect(ids(client.getQueryData(allKey))).toEqual(["trk-2", "r1"]);
    await answer(client, allKey, page([row("r1")]));
    expect(ids(client.getQueryData(allKey))).toEqual(["r1"]);
  });
});

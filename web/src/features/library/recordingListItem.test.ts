import { describe, expect, it } from "vitest";
import { withTimeZone } from "../../test/timeZone";
import type { Recording } from "./api/recordingRecord";
import { participantColorHex, participantColorKey, toListParticipants } from "./participants";
import { patchRecordingListItem, toRecordingListItem } from "./recordingListItem";
import { recordingListParams, recordingSortParams } from "./recordingSort";

const base: Recording = { id: "r1", participants: [], file: [] };

describe("participant colours", () => {
  it.each([
    { index: 0, key: "blue" },
    { index: 5, key: "forest green" },
    { index: 7, key: "muted blue-grey" },
    { index: 8, key: "blue" },
    { index: 17, key: "rose" },
    { index: -1, key: "muted blue-grey" },
    { index: -8, key: "blue" },
  ])("position $index is $key", ({ index, key }) => {
    expect(participantColorKey(index)).toBe(key);
  });

  it.each([
    { key: "blue", hex: "#344DB2" },
    { key: " Ocean Blue ", hex: "#5EAEBA" },
    { key: "AMBER", hex: "#D2722D" },
    { key: "", hex: "#4D6280" },
    { key: undefined, hex: "#4D6280" },
    { key: "crimson", hex: "#4D6280" },
  ])("$key is drawn $hex", ({ key, hex }) => {
    expect(participantColorHex(key)).toBe(hex);
  });

  it("colours names by position and takes anything that is not a list for none", () => {
    const names = ["A", "B", "C", "D", "E", "F", "G", "H", "I"];
    expect(toListParticipants(names).map((p) => p.color)).toEqual([
      "blue",
      "rose",
      "teal",
      "violet",
      "amber",
      "forest green",
      "ocean blue",
      "muted blue-grey",
      "blue",
    ]);
    expect(toListParticipants("Ann")).toEqual([]);
  });
});

describe("toRecordingListItem", () => {
  it.each([
    {
      name: "titled by its name, described, tagged, participants coloured",
      recording: {
        ...base,
        name: "Weekly",
        slug: "weekly",
        description: "Plans",
        tags: [{ id: "t1", name: "Ops" }],
        participants: ["Ann", "Bo"],
      },
      want: {
        title: "Weekly",
        description: "Plans",
        tags: [{ id: "t1", name: "Ops" }],
        participants: [
          { name: "Ann", color: "blue" },
          { name: "Bo", color: "rose" },
        ],
      },
    },
    {
      name: "without a name, titled by its slug",
      recording: { ...base, slug: "standup-3" },
      want: { title: "standup-3", description: "", participants: [] },
    },
    {
      name: "an empty name counts as none",
      recording: { ...base, name: "", slug: "standup-3" },
      want: { title: "standup-3" },
    },
    {
      name: "without name or slug",
      recording: base,
      want: { title: "Untitled Recording", description: "" },
    },
  ])("$name", ({ recording, want }) => {
    expect(toRecordingListItem(recording)).toMatchObject({ ...want, id: "r1" });
  });

  it("has no tags member when the record has none", () => {
    expect("tags" in toRecordingListItem(base)).toBe(false);
  });

  it("keeps the rest of the record", () => {
    const recording: Recording = {
      ...base,
      key: "k1",
      status: "failed",
      createdBy: 7,
      lastStatusTrackingKey: "tk",
      file: [{ id: "m1", folder: { id: "f1", name: "Team" } }],
      moreInformation: { source: "upload" },
    };
    expect(toRecordingListItem(recording)).toMatchObject({
      key: "k1",
      status: "failed",
      createdBy: 7,
      lastStatusTrackingKey: "tk",
      file: [{ id: "m1", folder: { id: "f1", name: "Team" } }],
      moreInformation: { source: "upload" },
    });
  });

  it("dates a recording made at 00:30 local time by the local day", () => {
    withTimeZone("Etc/GMT-2", () => {
      const item = toRecordingListItem({ ...base, createdAt: "2025-03-04T22:30:00.000Z" });
      expect(item.dateLabel).toBe("5.3.2025");
      expect(item.timeLabel).toMatch(/GMT\+0200$/);
    });
  });
});

describe("patchRecordingListItem", () => {
  const item = toRecordingListItem({
    ...base,
    name: "Old",
    slug: "old-slug",
    status: "in_progress",
    participants: ["Ann"],
    createdAt: "2025-03-04T22:30:00Z",
  });

  it.each([
    {
      name: "a new name retitles",
      patch: { name: "New" },
      want: { name: "New", title: "New" },
    },
    {
      name: "an empty name keeps the old one",
      patch: { name: "" },
      want: { name: "Old", title: "Old" },
    },
    {
      name: "status, description, tracking key and summary are copied",
      patch: {
        status: "ready",
        description: "Done",
        lastStatusTrackingKey: "tk2",
        summaryData: { keyPoints: ["k"], conclusions: "c" },
        chapters: [{ title: "One" }],
        moreInformation: { a: 1 },
      },
      want: {
        status: "ready",
        description: "Done",
        lastStatusTrackingKey: "tk2",
        summaryData: { keyPoints: ["k"], conclusions: "c" },
        chapters: [{ title: "One" }],
        moreInformation: { a: 1 },
        title: "Old",
      },
    },
    {
      name: "participants get their colours",
      patch: { participants: ["Cy", "Di"] },
      want: {
        participants: [
          { name: "Cy", color: "blue" },
          { name: "Di", color: "rose" },
        ],
      },
    },
    {
      name: "participants that are not a list give none",
      patch: { participants: "Cy" as unknown as string[] },
      want: { participants: [] },
    },
  ])("$name", ({ patch, want }) => {
    expect(patchRecordingListItem(item, patch)).toMatchObject(want);
  });

  it("takes only the refreshed members of a whole record and leaves the labels", () => {
    const whole: Recording = {
      ...base,
      id: "other",
      key: "other-key",
      slug: "new-slug",
      createdAt: "2020-01-01T00:00:00Z",
      status: "ready",
      participants: ["Ann", "Eve"],
      tags: [{ id: "t9", name: "Later" }],
    };
    const patched = patchRecordingListItem(item, whole);
    expect(patched).toStrictEqual({
      ...item,
      status: "ready",
      participants: toListParticipants(["Ann", "Eve"]),
    });
    expect(item.status).toBe("in_progress");
  });
});

describe("sort orders and list parameters", () => {
  it.each([
    { sort: "Newest", params: { sortKey: "createdAt", sortType: "desc" } },
    { sort: "Oldest", params: { sortKey: "createdAt", sortType: "asc" } },
    { sort: "Name", params: { sortKey: "name", sortType: "asc" } },
    { sort: "Whatever", params: { sortKey: "name", sortType: "asc" } },
  ])("$sort", ({ sort, params }) => {
    expect(recordingSortParams(sort)).toStrictEqual(params);
  });

  it("a page's parameters skip the pages before it", () => {
    expect(recordingListParams({ key: "q", sortBy: "Oldest", pageIndex: 2, pageSize: 15 })).toEqual(
      { limit: 15, skip: 30, key: "q", sortKey: "createdAt", sortType: "asc" },
    );
  });
});

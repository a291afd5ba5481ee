import { QueryClient } from "@tanstack/react-query";
import { describe, expect, it } from "vitest";
import { queryKeys } from "../../../lib/api/keys";
import type { Recording } from "../../library";
import {
  mergeRecordingTagsAnswer,
  removeTagFromRecordings,
  renameTagInRecordings,
} from "./tagCache";

const urgent = { id: "t1", name: "Urgent", color: "red" };
const client_ = { id: "t2", name: "Client", color: "lightblue" };

const recording = (id: string, extra: Partial<Recording> = {}): Recording => ({
  id,
  key: `key-${id}`,
  name: `Meeting ${id}`,
  participants: ["ann"],
  file: [],
  ...extra,
});

/** Open recordings as the detail screens cache them, and one recordings page beside them. */
function cacheWith(entries: Record<string, Recording | null>) {
  const client = new QueryClient();
  for (const [key, value] of Object.entries(entries)) {
    client.setQueryData(queryKeys.recording(key), value);
  }
  const page = { items: [recording("p", { tags: [urgent] })], total: 1 };
  client.setQueryData(queryKeys.recordingsPage("all", { limit: 10 }), page);
  return {
    client,
    entry: (key: string) => client.getQueryData<Recording | null>(queryKeys.recording(key)),
    // Lists are fetched again by invalidation, never edited in place.
    pageUntouched: () =>
      expect(client.getQueryData(queryKeys.recordingsPage("all", { limit: 10 }))).toBe(page),
  };
}

describe("renameTagInRecordings", () => {
  it.each([
    {
      name: "a new name and colour on every recording that carries the tag",
      tag: { id: "t1", name: "Later", color: "blue" },
      a: [{ id: "t1", name: "Later", color: "blue" }, client_],
      b: [{ id: "t1", name: "Later", color: "blue" }],
    },
    {
      name: "a colour the answer lacks is gone",
      tag: { id: "t1", name: "Urgent" },
      a: [{ id: "t1", name: "Urgent" }, client_],
      b: [{ id: "t1", name: "Urgent" }],
    },
    {
      name: "a tag no recording carries changes nothing",
      tag: { id: "t9", name: "Other", color: "red" },
      a: [urgent, client_],
      b: [urgent],
    },
  ])("$name", ({ tag, a, b }) => {
    const cache = cacheWith({
      a: recording("a", { tags: [urgent, client_] }),
      b: recording("b", { tags: [urgent] }),
      c: recording("c"),
      gone: null,
    });
    renameTagInRecordings(cache.client, tag);
    expect(cache.entry("a")?.tags).toEqual(a);
    expect(cache.entry("b")?.tags).toEqual(b);
    expect(cache.entry("c")).toEqual(recording("c"));
    expect(cache.entry("gone")).toBeNull();
    cache.pageUntouched();
  });
});

describe("removeTagFromRecordings", () => {
  it.each([
    { name: "a carried tag leaves every recording", tagId: "t1", a: [client_], b: [] },
    { name: "an unknown tag changes nothing", tagId: "t9", a: [urgent, client_], b: [urgent] },
  ])("$name", ({ tagId, a, b }) => {
    const cache = cacheWith({
      a: recording("a", { tags: [urgent, client_] }),
      b: recording("b", { tags: [urgent] }),
      c: recording("c"),
      gone: null,
    });
    const untouched = cache.entry("c");
    removeTagFromRecordings(cache.client, tagId);
    expect(cache.entry("a")?.tags).toEqual(a);
    expect(cache.entry("b")?.tags).toEqual(b);
    expect(cache.entry("c")).toBe(untouched);
    expect(cache.entry("gone")).toBeNull();
    cache.pageUntouched();
  });
});

describe("mergeRecordingTagsAnswer", () => {
  it.each([
    {
      name: "the answer's members overwrite the recording's",
      recordingId: "a",
      answer: { data: { id: "a", name: "Renamed", tags: [client_] } },
      a: recording("a", { name: "Renamed", tags: [client_] }),
    },
    {
      name: "an answer without tags keeps the recording's",
      recordingId: "a",
      answer: { data: { id: "a", description: "New" } },
      a: recording("a", { tags: [urgent], description: "New" }),
    },
    {
      name: "an empty tag list is an answer too",
      recordingId: "a",
      answer: { data: { tags: [] } },
      a: recording("a", { tags: [] }),
    },
    {
      name: "an answer without data changes nothing",
      recordingId: "a",
      answer: {},
      a: recording("a", { tags: [urgent] }),
    },
    {
      name: "another recording's answer changes nothing",
      recordingId: "z",
      answer: { data: { tags: [client_] } },
      a: recording("a", { tags: [urgent] }),
    },
  ])("$name", ({ recordingId, answer, a }) => {
    const b = recording("b", { tags: [urgent] });
    const cache = cacheWith({ a: recording("a", { tags: [urgent] }), b, gone: null });
    mergeRecordingTagsAnswer(cache.client, recordingId, answer);
    expect(cache.entry("a")).toEqual(a);
    expect(cache.entry("b")).toEqual(b);
    expect(cache.entry("gone")).toBeNull();
    cache.pageUntouched();
  });

  it("finds a recording whose id the service gave as a number", () => {
    const cache = cacheWith({ n: recording("n") });
    cache.client.setQueryData(queryKeys.recording("n"), { ...recording("n"), id: 7 });
    mergeRecordingTagsAnswer(cache.client, "7", { data: { tags: [urgent] } });
    expect(cache.entry("n")?.tags).toEqual([urgent]);
  });
});

import { describe, expect, it } from "vitest";
import type { EditRecordingData, Recording } from "../types";
import {
  completeNestedEdits,
  mergeEditState,
  pickChangedEdits,
  prepareEditPayload,
  presentSections,
} from "./editState";

const chapters = [{ id: 1, title: "Opening", content: "Hello" }];
const segments = [{ speaker: "Ann", transcription: "Hi" }];

describe("mergeEditState", () => {
  it.each<{
    name: string;
    current: EditRecordingData;
    partial: EditRecordingData;
    merged: unknown;
  }>([
    {
      name: "the summary's and the conclusions' reports share one summaryData",
      current: { summaryData: { keyPoints: ["a"] } },
      partial: { summaryData: { conclusions: "done" } },
      merged: { summaryData: { keyPoints: ["a"], conclusions: "done" } },
    },
    {
      name: "a later report of a nested member replaces only its own fields",
      current: { summaryData: { keyPoints: ["a"], conclusions: "old" } },
      partial: { summaryData: { conclusions: "new" } },
      merged: { summaryData: { keyPoints: ["a"], conclusions: "new" } },
    },
    {
      name: "the transcript's segments join chapters already in the structured transcription",
      current: { structuredTranscription: { chapters } },
      partial: { structuredTranscription: { segments } },
      merged: { structuredTranscription: { chapters, segments } },
    },
    {
      name: "a nested member that was not an object starts from an empty one",
      current: { summaryData: ["odd"] } as unknown as EditRecordingData,
      partial: { summaryData: { conclusions: "c" } },
      merged: { summaryData: { conclusions: "c" } },
    },
    {
      name: "a nested member given as a list replaces",
      current: { summaryData: { keyPoints: ["a"] } },
      partial: { summaryData: ["x"] } as unknown as EditRecordingData,
      merged: { summaryData: ["x"] },
    },
    {
      name: "other members replace, lists included",
      current: { name: "Old", chapters, actionItemsData: [] },
      partial: { name: "New", chapters: [] },
      merged: { name: "New", chapters: [], actionItemsData: [] },
    },
  ])("$name", ({ current, partial, merged }) => {
    const before = structuredClone(current);
    expect(mergeEditState(current, partial)).toEqual(merged);
    expect(current).toEqual(before);
  });
});

describe("prepareEditPayload", () => {
  it.each<{ name: string; edit: EditRecordingData; payload: unknown }>([
    {
      name: "chapters also go into a structured transcription that is sent",
      edit: { chapters, structuredTranscription: { segments } },
      payload: { chapters, structuredTranscription: { segments, chapters } },
    },
    {
      name: "chapters alone stay at the top",
      edit: { name: "N", chapters },
      payload: { name: "N", chapters },
    },
    {
      name: "a structured transcription without edited chapters keeps its own",
      edit: { structuredTranscription: { segments, chapters: [] } },
      payload: { structuredTranscription: { segments, chapters: [] } },
    },
    { name: "an empty edit state gives an empty body", edit: {}, payload: {} },
  ])("$name", ({ edit, payload }) => {
    expect(prepareEditPayload(edit)).toEqual(payload);
  });
});

describe("pickChangedEdits", () => {
  const baseline: EditRecordingData = {
    name: "Weekly",
    chapters,
    summaryData: { keyPoints: ["a", "b"], conclusions: "c" },
    description: "d",
  };
  it.each<{ name: string; edit: EditRecordingData; changed: EditRecordingData }>([
    {
      name: "a title-only edit leaves the chapters reported at the start out",
      edit: { name: "Renamed", chapters: structuredClone(chapters) },
      changed: { name: "Renamed" },
    },
    {
      name: "nothing changed gives nothing",
      edit: { name: "Weekly", chapters },
      changed: {},
    },
    {
      name: "a changed chapter is sent whole",
      edit: { name: "Weekly", chapters: [{ id: 1, title: "Start", content: "Hello" }] },
      changed: { chapters: [{ id: 1, title: "Start", content: "Hello" }] },
    },
    {
      name: "a report of the summary with one edited point is a change",
      edit: { summaryData: { keyPoints: ["a", "B"], conclusions: "c" } },
      changed: { summaryData: { keyPoints: ["a", "B"], conclusions: "c" } },
    },
    {
      name: "a member never shown before counts as changed",
      edit: { actionItemsData: [] },
      changed: { actionItemsData: [] },
    },
    {
      name: "a text typed and typed back is no change",
      edit: { description: "d" },
      changed: {},
    },
  ])("$name", ({ edit, changed }) => {
    expect(pickChangedEdits(edit, baseline)).toEqual(changed);
  });
});

describe("completeNestedEdits", () => {
  const recording: Recording = {
    participants: [],
    file: [],
    summaryData: { keyPoints: ["a"], conclusions: "c", description: "s" },
    structuredTranscription: { segments: [], chapters },
  };
  it.each<{ name: string; changed: EditRecordingData; out: unknown; own?: Partial<Recording> }>([
    {
      name: "changed conclusions keep the key points",
      changed: { summaryData: { conclusions: "new" } },
      out: { summaryData: { keyPoints: ["a"], conclusions: "new", description: "s" } },
    },
    {
      name: "changed segments keep the structured transcription's chapters",
      changed: { structuredTranscription: { segments } },
      out: { structuredTranscription: { segments, chapters } },
    },
    {
      name: "a summary kept as a list is not laid under the change",
      changed: { summaryData: { conclusions: "new" } },
      own: { summaryData: [{ keyPoints: ["x"], conclusions: "y" }] },
      out: { summaryData: { conclusions: "new" } },
    },
    {
      name: "other members pass unchanged",
      changed: { name: "N" },
      out: { name: "N" },
    },
  ])("$name", ({ changed, out, own }) => {
    expect(completeNestedEdits(changed, { ...recording, ...own })).toEqual(out);
  });
});

describe("presentSections", () => {
  it("lists the members that carry a value", () => {
    expect(
      presentSections({
        name: "N",
        chapters: [],
        description: null,
      } as unknown as EditRecordingData),
    ).toEqual(["name", "chapters"]);
  });
});

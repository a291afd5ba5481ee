import { describe, expect, it } from "vitest";
import { decodeRecording } from "./recordingRecord";

// Only the members under test; the rest of the answer is empty, so the fallbacks show.
const empty = { participants: [], file: [] };

describe("decodeRecording", () => {
  it("reads a full record", () => {
    const answer = {
      id: "r1",
      key: "k1",
      name: "Weekly",
      slug: "weekly",
      description: "Plans",
      status: "ready",
      createdAt: "2025-03-05T10:00:00Z",
      createdBy: 7,
      participants: ["Ann", "Bo"],
      tags: [{ id: "t1", name: "Ops", color: "red" }],
      file: [{ id: "m1", folder: { id: "f1", name: "Team" } }],
      lastStatusTrackingKey: "tk",
      moreInformation: { source: "upload", nested: { a: [1] } },
      summaryData: { keyPoints: ["one"], conclusions: "done", description: "d" },
      actionItemsData: [{ personAssigned: "Ann", taskDescription: ["a", "b"], deadline: "Fri" }],
      structuredTranscription: {
        segments: [{ speaker: "Ann", transcription: "Hi", start_time: "00:01" }],
        chapters: [{ title: "Intro", updates: ["u1"] }],
      },
      transcriptions: [
        { structuredContent: { segments: [{ speaker: "Bo", transcription: "Yo" }] } },
      ],
      fullTranscription: "Ann: Hi",
      chapters: [{ id: 1, title: "Start", content: ["l1", "l2"], timeRange: "0-5" }],
    };
    expect(decodeRecording({ ...answer, unnamed: "dropped" })).toStrictEqual(answer);
  });

  it.each([
    { name: "not an object", value: "r1", record: undefined },
    { name: "a list", value: [{ id: "r1" }], record: undefined },
    { name: "an empty object", value: {}, record: empty },
    {
      name: "mistyped texts and identifiers are left out",
      value: { id: true, key: 5, name: null, status: 1, createdAt: 0, createdBy: {} },
      record: empty,
    },
    { name: "an id given as a number", value: { id: 12 }, record: { ...empty, id: 12 } },
    {
      name: "participants that are not a list, and entries that are not names",
      value: { participants: "Ann" },
      record: empty,
    },
    {
      name: "participant entries that are not names are left out",
      value: { participants: ["Ann", 3, null, "Bo"] },
      record: { ...empty, participants: ["Ann", "Bo"] },
    },
    {
      name: "tags that are not a list are absent",
      value: { tags: { id: "t1" } },
      record: empty,
    },
    {
      name: "a tag without id is left out; a missing name and colour fall back",
      value: { tags: [{ name: "x" }, { id: "t2", color: 3 }] },
      record: { ...empty, tags: [{ id: "t2", name: "" }] },
    },
    {
      name: "memberships without a folder or ids are left out; a folder name may be missing",
      value: {
        file: [
          { id: "m1" },
          { id: "m2", folder: { name: "x" } },
          { id: "m3", folder: { id: "f" } },
        ],
      },
      record: { ...empty, file: [{ id: "m3", folder: { id: "f" } }] },
    },
    {
      name: "an action item with one task text and missing owner and deadline",
      value: { actionItemsData: [{ taskDescription: "Send notes" }, "text"] },
      record: {
        ...empty,
        actionItemsData: [
          { personAssigned: null, taskDescription: ["Send notes"], deadline: null },
        ],
      },
    },
    {
      name: "an action item whose task is no text or list: one task of its text",
      value: { actionItemsData: [{ personAssigned: 4, taskDescription: 4, deadline: 4 }] },
      record: {
        ...empty,
        actionItemsData: [{ personAssigned: null, taskDescription: ["4"], deadline: null }],
      },
    },
    {
      name: "an action item whose task is neither text, number nor list: one empty task",
      value: {
        actionItemsData: [
          { taskDescription: { text: "Send notes" } },
          { taskDescription: true },
          { taskDescription: Number.NaN },
        ],
      },
      record: {
        ...empty,
        actionItemsData: [
          { personAssigned: null, taskDescription: [""], deadline: null },
          { personAssigned: null, taskDescription: [""], deadline: null },
          { personAssigned: null, taskDescription: [""], deadline: null },
        ],
      },
    },
    {
      name: "an action item without tasks keeps one empty task",
      value: {
        actionItemsData: [
          { personAssigned: "Ann" },
          { taskDescription: null },
          { taskDescription: [] },
        ],
      },
      record: {
        ...empty,
        actionItemsData: [
          { personAssigned: "Ann", taskDescription: [""], deadline: null },
          { personAssigned: null, taskDescription: [""], deadline: null },
          { personAssigned: null, taskDescription: [], deadline: null },
        ],
      },
    },
    {
      name: "a summary with missing members",
      value: { summaryData: { description: 2 } },
      record: { ...empty, summaryData: { keyPoints: [], conclusions: "" } },
    },
    {
      name: "a list of summaries",
      value: { summaryData: [{ keyPoints: ["k"], conclusions: "c" }, 1] },
      record: { ...empty, summaryData: [{ keyPoints: ["k"], conclusions: "c" }] },
    },
    {
      name: "a summary that is a text is absent",
      value: { summaryData: "summary" },
      record: empty,
    },
    {
      name: "a structured transcription without segments; segment members fall back",
      value: { structuredTranscription: { chapters: "x" } },
      record: { ...empty, structuredTranscription: { segments: [] } },
    },
    {
      name: "segment members of the wrong type",
      value: { structuredTranscription: { segments: [{ speaker: 1, start_time: 2 }] } },
      record: {
        ...empty,
        structuredTranscription: { segments: [{ speaker: "", transcription: "" }] },
      },
    },
    {
      name: "transcriptions without structured content",
      value: { transcriptions: [{}, { structuredContent: { segments: "x" } }] },
      record: { ...empty, transcriptions: [{}, { structuredContent: { segments: [] } }] },
    },
    {
      name: "chapter content as one text; mistyped members are left out",
      value: { chapters: [{ id: null, title: 3, content: "c", timeRange: [] }] },
      record: { ...empty, chapters: [{ content: "c" }] },
    },
    {
      name: "an uninterpreted member that is not an object is absent",
      value: { moreInformation: "x", fullTranscription: ["Ann: Hi"] },
      record: empty,
    },
  ])("$name", ({ value, record }) => {
    expect(decodeRecording(value)).toStrictEqual(record);
  });
});

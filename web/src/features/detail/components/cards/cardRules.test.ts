import { describe, expect, it } from "vitest";
import type { Recording } from "../../types";
import {
  actionItemsCopyText,
  assigneeColors,
  filterByPerson,
  formatDeadline,
  normaliseActionItems,
  shortName,
  sortBarPeople,
  sortRows,
  taskRows,
  UNASSIGNED_HEX,
  type TaskRow,
} from "./actionItems";
import { buildChapterList, chapterLines, chaptersCopyText, translatedBlockText } from "./chapters";
import { summaryCopyText } from "./summary";
import { buildSegments, parseTranscriptText, transcriptCopyText } from "./transcript";

const row = (
  itemIndex: number,
  taskIndex: number,
  assignee: string | null,
  deadline: string | null = null,
): TaskRow => ({ itemIndex, taskIndex, task: `t${itemIndex}.${taskIndex}`, assignee, deadline });
const ids = (rows: TaskRow[]) => rows.map((r) => `${r.itemIndex}-${r.taskIndex}`);

describe("action items", () => {
  it.each([
    ["a single text", [{ taskDescription: "Ship" }], [["Ship"]]],
    ["a missing task", [{ personAssigned: "Ann" }], [[""]]],
    ["a list", [{ taskDescription: ["a", "b"] }], [["a", "b"]]],
    ["no list at all", undefined, []],
  ])("normalise %s into task lists", (_name, input, tasks) => {
    const items = normaliseActionItems(input);
    expect(items.map((item) => item.taskDescription)).toEqual(tasks);
    for (const item of items) expect(item).toHaveProperty("deadline", null);
  });

  it("gives one row per task with the item's assignee and deadline", () => {
    const rows = taskRows([
      { personAssigned: "Ann", taskDescription: ["a", "b"], deadline: "2026-01-02" },
      { personAssigned: null, taskDescription: ["c"], deadline: null },
    ]);
    expect(rows).toEqual([
      { itemIndex: 0, taskIndex: 0, task: "a", assignee: "Ann", deadline: "2026-01-02" },
      { itemIndex: 0, taskIndex: 1, task: "b", assignee: "Ann", deadline: "2026-01-02" },
      { itemIndex: 1, taskIndex: 0, task: "c", assignee: null, deadline: null },
    ]);
  });

  it.each([
    ["ignores case and blanks", " ANN ", ["0-0", "2-0"]],
    ["keeps every row without a person", null, ["0-0", "1-0", "2-0", "3-0"]],
    ["leaves none for a stranger", "Zed", []],
  ])("the person filter %s", (_name, person, expected) => {
    const rows = [row(0, 0, "Ann"), row(1, 0, "Bob"), row(2, 0, "ann "), row(3, 0, null)];
    expect(ids(filterByPerson(rows, person))).toEqual(expected);
  });

  it.each([
    [
      "by name, the unassigned last, ties by position text",
      "name" as const,
      [row(0, 0, null), row(1, 0, "bob"), row(2, 0, "Ann"), row(3, 0, "ann"), row(4, 0, " ")],
      ["2-0", "3-0", "1-0", "0-0", "4-0"],
    ],
    [
      "by date, words and blanks last",
      "date" as const,
      [
        row(0, 0, null, "soon"),
        row(1, 0, null, "2026-02-10"),
        row(2, 0, null, ""),
        row(3, 0, null, "2026-01-08"),
      ],
      ["3-0", "1-0", "0-0", "2-0"],
    ],
    [
      "ties compared as texts, so 10 comes before 2",
      "date" as const,
      [row(2, 0, null, "2026-01-01"), row(10, 0, null, "2026-01-01")],
      ["10-0", "2-0"],
    ],
    ["not at all", null, [row(1, 0, "b"), row(0, 0, "a")], ["1-0", "0-0"]],
  ])("sorts %s", (_name, sort, rows, expected) => {
    expect(ids(sortRows(rows, sort))).toEqual(expected);
  });

  it.each([
    [
      "distinct trimmed assignees",
      [row(0, 0, " bob"), row(1, 0, "Ann"), row(2, 0, "bob")],
      ["Ann", "bob"],
    ],
    ["the participants when no row has one", [row(0, 0, null)], ["Cy", "Dee"]],
  ])("sort bar people are %s", (_name, rows, expected) => {
    expect(sortBarPeople(rows, ["Dee", " ", "Cy"])).toEqual(expected);
  });

  it.each([
    ["Ann", "Ann"],
    ["Ann Marie Lee", "Ann Mar"],
    ["  Bo  Li ", "Bo Li"],
  ])("short name of %j is %j", (name, expected) => {
    expect(shortName(name)).toBe(expected);
  });

  it("colours people by their place among the participants, the later of a name winning", () => {
    const colour = assigneeColors(["Ann", "Bob", "ann"]);
    const third = assigneeColors(["x", "y", "z"])("z");
    expect(colour("ANN ")).toBe(third);
    expect(colour("Bob")).not.toBe(third);
    expect(colour(" ")).toBe(UNASSIGNED_HEX);
    expect(colour("Stranger")).toBe("#4D6280");
  });

  it.each([
    ["2026-03-05", "05/03/26"],
    [" next week ", "next week"],
    [null, ""],
  ])("shows the deadline %j as %j", (deadline, expected) => {
    expect(formatDeadline(deadline)).toBe(expected);
  });

  it("copies one line per item", () => {
    expect(
      actionItemsCopyText([
        { personAssigned: "Ann", taskDescription: ["a", "b"], deadline: "Friday" },
        { personAssigned: null, taskDescription: ["c"], deadline: null },
      ]),
    ).toBe("Ann: a, b (Due: Friday)\nUnassigned: c (Due: No deadline)");
  });
});

describe("chapters", () => {
  it.each([
    [
      "chapters: content text, lines joined, defaults",
      { chapters: [{ id: "a", title: "One", content: "x" }, { content: ["l1", "l2"] }, {}] },
      [
        { id: "a", title: "One", content: "x" },
        { id: 2, title: "Chapter 2", content: "l1\nl2" },
        { id: 3, title: "Chapter 3", content: "" },
      ],
    ],
    [
      "a structured transcription: content, else description, else updates",
      {
        segments: [],
        chapters: [
          { title: "A", description: "d" },
          { title: "B", updates: ["u1", "u2"] },
        ],
      },
      [
        { id: 1, title: "A", content: "d" },
        { id: 2, title: "B", content: "u1\nu2" },
      ],
    ],
    ["nothing", undefined, []],
  ])("builds the list from %s", (_name, input, expected) => {
    expect(buildChapterList(input)).toEqual(expected);
  });

  it.each([
    ["the translated block", [{ title: "Translated Content", content: "<p>Hi</p>" }], "<p>Hi</p>"],
    ["a real chapter", [{ title: "Intro", content: "Hi" }], null],
    ["a block of lines", [{ title: "Translated Content", content: ["Hi"] }], null],
    [
      "two chapters",
      [
        { title: "Translated Content", content: "a" },
        { title: "Translated Content", content: "b" },
      ],
      null,
    ],
  ])("recognises %s", (_name, chapters, expected) => {
    expect(translatedBlockText({ chapters })).toBe(expected);
  });

  it("leads each content line with a hyphen unless it has one", () => {
    expect(chapterLines("first\n- second\n\n  -third")).toEqual([
      "- first",
      "- second",
      "  -third",
    ]);
  });

  it.each([
    ["chapters", null, "1. A\nx\n\n2. B\ny"],
    ["the translated block unchanged", "<p>Hi</p>", "<p>Hi</p>"],
  ])("copies %s", (_name, block, expected) => {
    const list = [
      { id: 1, title: "A", content: "x" },
      { id: 2, title: "B", content: "y" },
    ];
    expect(chaptersCopyText(list, block)).toBe(expected);
  });
});

describe("transcript segments", () => {
  it.each([
    [
      "a named line and one without a colon",
      "Ann:  hello there \n\n  no speaker here ",
      [
        { speaker: "Ann", transcription: "hello there" },
        { speaker: "Speaker", transcription: "no speaker here" },
      ],
    ],
    [
      "a colon later in the words",
      "Bob: at 10:30 we start",
      [{ speaker: "Bob", transcription: "at 10:30 we start" }],
    ],
    ["a line that starts with a colon", ": odd", [{ speaker: "Speaker", transcription: ": odd" }]],
    ["blank lines only", " \n\r\n", []],
  ])("parse %s", (_name, text, expected) => {
    expect(parseTranscriptText(text)).toEqual(expected);
  });

  const seg = (speaker: string) => [{ speaker, transcription: "w" }];
  const base: Recording = { participants: [], file: [] };
  it.each([
    [
      "the translation's segments first",
      { ...base, structuredTranscription: { segments: seg("R") } },
      { structuredTranscription: { segments: seg("T") }, transcription: "X: y" },
      seg("T"),
    ],
    [
      "the recording's structured segments over the first transcription's",
      {
        ...base,
        structuredTranscription: { segments: seg("R") },
        transcriptions: [{ structuredContent: { segments: seg("F") } }],
      },
      { structuredTranscription: { segments: [] } },
      seg("R"),
    ],
    [
      "the first transcription's segments",
      { ...base, transcriptions: [{ structuredContent: { segments: seg("F") } }] },
      null,
      seg("F"),
    ],
    [
      "the translation's text over the full transcription",
      { ...base, fullTranscription: "A: full" },
      { transcription: "B: translated" },
      [{ speaker: "B", transcription: "translated" }],
    ],
    [
      "the full transcription",
      { ...base, fullTranscription: "A: full" },
      null,
      [{ speaker: "A", transcription: "full" }],
    ],
    ["nothing", base, null, []],
  ])("take %s", (_name, recording, translation, expected) => {
    expect(buildSegments(recording, translation)).toEqual(expected);
  });

  it("copies speaker and words, segments apart by an empty line", () => {
    expect(
      transcriptCopyText([
        { speaker: "A", transcription: "one" },
        { speaker: "B", transcription: "two" },
      ]),
    ).toBe("A: one\n\nB: two");
  });
});

describe("the summary's copied text", () => {
  it.each([
    ["the description alone", "Plan", [], "Plan"],
    ["with key points", "Plan", ["a", "b"], "Plan\n\nKey Points:\n- a\n- b"],
  ])("is %s", (_name, description, points, expected) => {
    expect(summaryCopyText(description, points)).toBe(expected);
  });
});

import { describe, expect, it } from "vitest";
import { UNCATEGORIZED_FOLDER_ID } from "../folders";
import { toListParticipants, toRecordingListItem, type Recording } from "../library";
import { groupByFolder } from "./folderGroups";
import { arrangeParticipants, participantChipLabel } from "./participantChips";
import { keyLengthBucket } from "./search";

describe("keyLengthBucket", () => {
  it.each([
    ["a", "short"],
    ["abcde", "short"],
    ["abcdef", "medium"],
    ["x".repeat(20), "medium"],
    ["x".repeat(21), "long"],
  ])("%j is %s", (key, bucket) => expect(keyLengthBucket(key)).toBe(bucket));
});

describe("participant chips", () => {
  it.each([
    ["Ana Maria Lopez", "Ana Mar"],
    ["Ana", "Ana"],
    ["  Bo   Li  ", "Bo Li"],
    ["   ", ""],
  ])("%j is labelled %j", (name, label) => expect(participantChipLabel(name)).toBe(label));

  const people = (n: number) =>
    toListParticipants(Array.from({ length: n }, (_, i) => `P${i + 1}`));
  const names = (rows: { name: string }[][]) => rows.map((row) => row.map((p) => p.name));

  it.each([
    [0, [], []],
    [2, [["P1", "P2"]], []],
    [
      6,
      [
        ["P1", "P2", "P3"],
        ["P4", "P5", "P6"],
      ],
      [],
    ],
    [
      7,
      [
        ["P1", "P2", "P3"],
        ["P4", "P5"],
      ],
      ["P6", "P7"],
    ],
  ])("%i participants: rows %j, behind +N %j", (n, rows, hidden) => {
    const arranged = arrangeParticipants(people(n));
    expect(names(arranged.rows)).toEqual(rows);
    expect(arranged.hidden.map((p) => p.name)).toEqual(hidden);
  });
});

describe("groupByFolder", () => {
  const item = (id: string, folders: [string, string][]) =>
    toRecordingListItem({
      id,
      participants: [],
      file: folders.map(([folderId, name], i) => ({
        id: `${id}-m${i}`,
        folder: { id: folderId, name },
      })),
    } satisfies Recording);

  it("puts an item in every folder it belongs to, names in order, uncategorised last", () => {
    const groups = groupByFolder(
      [
        item("r1", [
          ["f2", "Team syncs"],
          ["f1", "Sales calls"],
        ]),
        item("r2", []),
        item("r3", [["f2", "Team syncs"]]),
        // the same folder twice in one item counts once
        item("r4", [
          ["f1", "Sales calls"],
          ["f1", "Sales calls"],
        ]),
      ],
      "Uncategorized",
    );
    expect(groups.map((g) => [g.folder.id, g.folder.name, g.items.map((i) => i.id)])).toEqual([
      ["f1", "Sales calls", ["r1", "r4"]],
      ["f2", "Team syncs", ["r1", "r3"]],
      [UNCATEGORIZED_FOLDER_ID, "Uncategorized", ["r2"]],
    ]);
  });

  it("has no uncategorised group when every item has a folder, and none for an empty page", () => {
    expect(groupByFolder([item("r1", [["f1", "A"]])], "U").map((g) => g.folder.id)).toEqual(["f1"]);
    expect(groupByFolder([], "U")).toEqual([]);
  });
});

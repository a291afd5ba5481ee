import { afterEach, describe, expect, it, vi } from "vitest";
import { recordingDeletedSectionsKey } from "../../../lib/storageKeys";
import type { DeletedSectionId } from "../types";
import { readDeletedSections, toggleDeletedSection, writeDeletedSections } from "./hiddenSections";

const key = recordingDeletedSectionsKey("r1");

afterEach(() => {
  window.localStorage.clear();
  vi.restoreAllMocks();
});

describe("readDeletedSections", () => {
  const current: DeletedSectionId[] = ["video"];
  it.each<{ name: string; stored: string | null; list: DeletedSectionId[]; logs?: boolean }>([
    { name: "no entry gives none", stored: null, list: [] },
    { name: "an empty entry gives none", stored: "", list: [] },
    {
      name: "a list is taken",
      stored: '["transcript","segments"]',
      list: ["transcript", "segments"],
    },
    {
      name: "unknown names in the list are left out",
      stored: '["transcript",7,"x"]',
      list: ["transcript"],
    },
    { name: "a JSON value that is no list changes nothing", stored: '{"a":1}', list: ["video"] },
    {
      name: "a damaged entry changes nothing and says so",
      stored: "[oops",
      list: ["video"],
      logs: true,
    },
  ])("$name", ({ stored, list, logs }) => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    if (stored !== null) window.localStorage.setItem(key, stored);
    expect(readDeletedSections("r1", current)).toEqual(list);
    if (logs) {
      expect(logged).toHaveBeenCalledWith(
        "Failed to parse cached deleted sections",
        expect.anything(),
      );
    } else {
      expect(logged).not.toHaveBeenCalled();
    }
  });

  it("reads each recording's own entry", () => {
    window.localStorage.setItem(recordingDeletedSectionsKey("r2"), '["video"]');
    expect(readDeletedSections("r1", [])).toEqual([]);
    expect(readDeletedSections("r2", [])).toEqual(["video"]);
  });
});

describe("writeDeletedSections and toggleDeletedSection", () => {
  it.each<{
    name: string;
    list: DeletedSectionId[];
    id: DeletedSectionId;
    next: DeletedSectionId[];
  }>([
    {
      name: "hides a shown section",
      list: ["video"],
      id: "transcript",
      next: ["video", "transcript"],
    },
    {
      name: "shows a hidden section",
      list: ["video", "transcript"],
      id: "video",
      next: ["transcript"],
    },
    { name: "shows the last hidden section", list: ["conclusions"], id: "conclusions", next: [] },
  ])("$name", ({ list, id, next }) => {
    const toggled = toggleDeletedSection(list, id);
    expect(toggled).toEqual(next);
    writeDeletedSections("r1", toggled);
    expect(window.localStorage.getItem(key)).toBe(next.length ? JSON.stringify(next) : null);
  });
});

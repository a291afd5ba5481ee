import { describe, expect, it } from "vitest";
import { fileStamp, formatDuration, formatFileSize, preciseFileStamp } from "./format";

describe("durations", () => {
  it.each([
    [0, "00:00"],
    [13, "00:13"],
    [65 * 60 + 7, "65:07"],
    [59.9, "00:59"],
    [-4, "00:00"],
  ])("%d s reads %s", (seconds, text) => expect(formatDuration(seconds)).toBe(text));
});

describe("file-name stamps", () => {
  const at = new Date("2026-12-14T16:37:21.456Z");
  it.each([
    { name: "to the second", stamp: fileStamp, want: "2026-12-14T16-37-21" },
    { name: "to the millisecond", stamp: preciseFileStamp, want: "2026-12-14T16-37-21-456Z" },
  ])("are UTC, $name, with no colon", ({ stamp, want }) => expect(stamp(at)).toBe(want));
});

describe("file sizes", () => {
  it.each([
    [0, "0 bytes"],
    [1023, "1023 bytes"],
    [1024, "1.00 KB"],
    [511_999, "500.00 KB"],
    [512_000, "500.00 KB"],
    [1_048_575, "1024.00 KB"],
    [1_048_576, "1.00 MB"],
    [5 * 1024 ** 3, "5120.00 MB"],
  ])("%d bytes read %s", (bytes, text) => expect(formatFileSize(bytes)).toBe(text));
});

import { afterEach, describe, expect, it, vi } from "vitest";
import { withTimeZone } from "../test/timeZone";
import {
  fileStamp,
  folderOf,
  formatDateLabel,
  formatFileSize,
  formatRecordingDateLine,
  formatRelativeTime,
  formatDuration,
  formatLocalDate,
  formatLongDate,
  formatShortDuration,
  formatTimeLabel,
  formatUtcOffset,
  formatWeekDate,
  parseCalendarDate,
  preciseFileStamp,
} from "./format";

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

describe("folders of paths", () => {
  it.each([
    ["/home/u/Downloads/a.wav", "/home/u/Downloads"],
    [
      "/home/u/Downloads/QuorvelAI/Recordings/recording x.mp4",
      "/home/u/Downloads/QuorvelAI/Recordings",
    ],
    ["/a.wav", "/"],
  ])("%s is in %s", (path, folder) => expect(folderOf(path)).toBe(folder));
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

describe("date and time labels", () => {
  // The zone is switched per case: the labels are local, and the suite runs in any zone.
  it.each([
    {
      name: "00:30 on 5 March two hours east of UTC is dated the 5th, like its time",
      zone: "Etc/GMT-2",
      at: "2025-03-04T22:30:00Z",
      date: "5.3.2025",
      time: "00:30 GMT+0200",
    },
    {
      name: "the same moment in UTC",
      zone: "UTC",
      at: "2025-03-04T22:30:00Z",
      date: "4.3.2025",
      time: "22:30 GMT+0000",
    },
    {
      name: "west of UTC the day is the earlier one",
      zone: "America/New_York",
      at: "2025-03-05T02:15:00Z",
      date: "4.3.2025",
      time: "21:15 GMT-0500",
    },
    {
      name: "a half-hour offset, no leading zeros in the date",
      zone: "Asia/Kolkata",
      at: "2025-01-09T03:35:00Z",
      date: "9.1.2025",
      time: "09:05 GMT+0530",
    },
    {
      name: "summer time counts in the offset",
      zone: "Europe/Helsinki",
      at: "2025-07-14T21:59:00Z",
      date: "15.7.2025",
      time: "00:59 GMT+0300",
    },
  ])("$name", ({ zone, at, date, time }) => {
    withTimeZone(zone, () => {
      expect(formatDateLabel(at)).toBe(date);
      // A fixed locale: the default one is the machine's, whose time form may differ.
      expect(formatTimeLabel(at, "en-GB")).toBe(time);
    });
  });

  it("the web view's own locale still gives a 24-hour time with the offset", () => {
    withTimeZone("Etc/GMT-2", () =>
      expect(formatTimeLabel("2025-03-04T22:30:00Z")).toMatch(/GMT\+0200$/),
    );
  });

  it.each([undefined, "", "yesterday"])("%j has no labels", (value) => {
    expect(formatDateLabel(value)).toBe("");
    expect(formatTimeLabel(value)).toBe("");
  });
});

describe("short durations", () => {
  it.each([
    [0, "0s"],
    [59, "59s"],
    [59.4, "59s"],
    [60, "1m"],
    [90, "2m"],
    [3_599, "60m"],
    [3_600, "1h"],
    [5_400, "2h"],
    [86_399, "24h"],
    [86_400, "1d"],
    [3 * 86_400 + 43_200, "4d"],
  ])("%d s reads %s", (seconds, text) => expect(formatShortDuration(seconds)).toBe(text));
});

describe("date-only texts", () => {
  // A calendar day is the same day wherever the user is; a moment is dated where the user is.
  it.each([
    { zone: "America/Los_Angeles", text: "2026-01-12", week: "Jan 12", date: "1/12/2026" },
    { zone: "Pacific/Honolulu", text: "2026-03-01", week: "Mar 1", date: "3/1/2026" },
    { zone: "Pacific/Kiritimati", text: "2026-12-31", week: "Dec 31", date: "12/31/2026" },
    {
      zone: "America/New_York",
      text: "2027-01-01T00:00:00.000Z",
      week: "Dec 31",
      date: "12/31/2026",
    },
  ])("$text in $zone is $week", ({ zone, text, week, date }) =>
    withTimeZone(zone, () => {
      expect(formatWeekDate(text, "en-US")).toBe(week);
      expect(formatLocalDate(text, "en-US")).toBe(date);
    }),
  );

  it("a calendar day is local midnight of that day", () =>
    withTimeZone("America/Chicago", () => {
      const day = parseCalendarDate("2026-01-12");
      expect([day?.getFullYear(), day?.getMonth(), day?.getDate(), day?.getHours()]).toEqual([
        2026, 0, 12, 0,
      ]);
    }));

  it.each([undefined, null, "", "soon", "2026-13-45"])("%j is no date", (text) => {
    expect(parseCalendarDate(text)).toBeUndefined();
    expect(formatWeekDate(text)).toBe("");
  });
});

describe("formatRecordingDateLine", () => {
  // Built from local parts, so the expected text holds in any zone the suite runs in.
  const local = (day: number, hour = 9, minute = 5) =>
    new Date(2025, 2, day, hour, minute).toISOString();
  it.each([
    { value: local(1), text: "Mar 1st 2025 / 09:05 (local)" },
    { value: local(2), text: "Mar 2nd 2025 / 09:05 (local)" },
    { value: local(3), text: "Mar 3rd 2025 / 09:05 (local)" },
    { value: local(4), text: "Mar 4th 2025 / 09:05 (local)" },
    { value: local(11), text: "Mar 11th 2025 / 09:05 (local)" },
    { value: local(12), text: "Mar 12th 2025 / 09:05 (local)" },
    { value: local(13), text: "Mar 13th 2025 / 09:05 (local)" },
    { value: local(21), text: "Mar 21st 2025 / 09:05 (local)" },
    { value: local(22, 0, 30), text: "Mar 22nd 2025 / 00:30 (local)" },
    { value: local(23, 23, 59), text: "Mar 23rd 2025 / 23:59 (local)" },
    { value: local(31), text: "Mar 31st 2025 / 09:05 (local)" },
    { value: undefined, text: "Date not available" },
    { value: null, text: "Date not available" },
    { value: "", text: "Date not available" },
    { value: "not a date", text: "Date not available" },
  ])("$value", ({ value, text }) => {
    expect(formatRecordingDateLine(value)).toBe(text);
  });

  it("reads the day and time of the zone the window is in, west of UTC the earlier day", () => {
    const text = withTimeZone("America/New_York", () =>
      formatRecordingDateLine("2025-03-23T02:15:00Z"),
    );
    expect(text).toBe("Mar 22nd 2025 / 22:15 (local)");
  });
});

describe("the locale's forms", () => {
  // The formatters are built once and kept: the texts must still be the date's own, in the zone
  // the web view is in at each call, however the zone changed since.
  const zones = [
    "Europe/Helsinki",
    "UTC",
    "America/New_York",
    // Before 1942 Kolkata ran 5:21:10 ahead: an offset with seconds.
    "Asia/Kolkata",
    "Australia/Lord_Howe",
  ];
  const moments = [
    "2025-03-30T00:59:59Z",
    "2025-03-30T01:00:00Z",
    "2025-11-02T05:30:00Z",
    "1902-02-12T19:04:59.463Z",
    "2026-12-31T23:59:00Z",
  ];
  const locales = [undefined, "en-US", "en-GB", "fr", "ja", "ar-EG"];
  it.each(zones)("in %s", (zone) =>
    withTimeZone(zone, () => {
      for (const at of moments) {
        const date = new Date(at);
        for (const locale of locales) {
          const time = date.toLocaleTimeString(locale, {
            hour: "2-digit",
            minute: "2-digit",
            hourCycle: "h23",
          });
          expect(formatTimeLabel(at, locale)).toBe(`${time} GMT${formatUtcOffset(date)}`);
          expect(formatLocalDate(at, locale)).toBe(date.toLocaleDateString(locale));
          expect(formatWeekDate(at, locale)).toBe(
            date.toLocaleDateString(locale, { month: "short", day: "numeric" }),
          );
        }
        expect(formatLongDate(at)).toBe(
          date.toLocaleDateString("en-GB", { day: "2-digit", month: "long", year: "numeric" }),
        );
      }
    }),
  );
});

describe("relative times", () => {
  const now = new Date("2026-03-20T12:00:00Z");
  const ago = (seconds: number) => new Date(now.getTime() - seconds * 1000).toISOString();
  afterEach(() => {
    vi.useRealTimers();
  });

  it.each([
    { at: ago(0), text: "just now" },
    { at: ago(44), text: "just now" },
    { at: ago(-3600), text: "just now" },
    { at: ago(45), text: "0 min ago" },
    { at: ago(90), text: "1 min ago" },
    { at: ago(59 * 60 + 59), text: "59 min ago" },
    { at: ago(3600), text: "1 hr ago" },
    { at: ago(23 * 3600 + 3599), text: "23 hr ago" },
    { at: ago(26 * 3600), text: "1 day ago" },
    { at: ago(3 * 86_400), text: "3 days ago" },
    { at: ago(8 * 86_400), text: "1 wk ago" },
    { at: ago(34 * 86_400), text: "4 wk ago" },
    { at: "2026-03-20T14:00:00+02:00", text: "just now" },
    { at: "2026-03-20T12:30:00+02:00", text: "1 hr ago" },
    { at: "yesterday", text: "yesterday" },
    { at: "", text: "" },
  ])("$at reads $text", ({ at, text }) => {
    vi.useFakeTimers({ now });
    expect(formatRelativeTime(at)).toBe(text);
  });

  it("is English in any interface language and gives a date after five weeks", () => {
    vi.useFakeTimers({ now });
    withTimeZone("UTC", () => {
      expect(formatRelativeTime(ago(40 * 86_400))).toBe(formatLocalDate("2026-02-08"));
    });
  });
});

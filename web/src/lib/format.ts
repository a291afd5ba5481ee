// The one home of the interface's duration, date and folder texts: every screen shows them alike.

/** Minutes:seconds, each at least two digits, minutes unbounded (65:07). */
export function formatDuration(totalSeconds: number): string {
  const seconds = Math.max(0, Math.floor(totalSeconds));
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${pad(Math.floor(seconds / 60))}:${pad(seconds % 60)}`;
}

/** The UTC stamp of file names: 2026-12-14T16-37-21. */
export function fileStamp(now: Date = new Date()): string {
  return now.toISOString().slice(0, 19).replace(/:/g, "-");
}

/**
 * The UTC stamp, to the millisecond, of a file name made here when the core cannot make one:
 * 2026-12-14T16-37-21-456Z.
 */
export function preciseFileStamp(now: Date = new Date()): string {
  return now.toISOString().replace(/[:.]/g, "-");
}

/** A file's size for people: bytes, then KB and MB of 1,024 with two decimals (500.00 KB). */
export function formatFileSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} bytes`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(2)} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(2)} MB`;
}

/** The folder of an absolute path: "/home/u/Downloads" for "/home/u/Downloads/a.wav". */
export function folderOf(path: string): string {
  return path.slice(0, path.lastIndexOf("/")) || "/";
}

function localDate(value: string | Date | undefined): Date | undefined {
  if (value === undefined || value === "") return undefined;
  const date = value instanceof Date ? value : new Date(value);
  return Number.isNaN(date.getTime()) ? undefined : date;
}

const HOUR_MINUTE: Intl.DateTimeFormatOptions = {
  hour: "2-digit",
  minute: "2-digit",
  // hourCycle rather than hour12: some locales answer hour12:false with "24:30" after midnight.
  hourCycle: "h23",
};
const LONG_DAY: Intl.DateTimeFormatOptions = { day: "2-digit", month: "long", year: "numeric" };
const WEEK_DAY: Intl.DateTimeFormatOptions = { month: "short", day: "numeric" };
const SHORT_MONTH: Intl.DateTimeFormatOptions = { month: "short" };
/** The locale's own date form: day, month and year in figures. */
const LOCAL_DAY: Intl.DateTimeFormatOptions = {};

const formatters = new Map<Intl.DateTimeFormatOptions, Map<string, Intl.DateTimeFormat>>();

/**
 * The moment's day and time as the web view's clock shows them, in the locale's form. Building a
 * formatter costs far more than using one (a list of recordings took milliseconds a row), so
 * each form is built once; and since a formatter keeps the zone it was built in, it is built for
 * UTC and given the local wall-clock fields as a UTC moment: the text follows the zone the web
 * view is in now, as the date's own methods do.
 */
function formatLocal(
  date: Date,
  options: Intl.DateTimeFormatOptions,
  locale: string | undefined,
): string {
  let byLocale = formatters.get(options);
  if (!byLocale) formatters.set(options, (byLocale = new Map()));
  let formatter = byLocale.get(locale ?? "");
  if (!formatter) {
    formatter = new Intl.DateTimeFormat(locale, { ...options, timeZone: "UTC" });
    byLocale.set(locale ?? "", formatter);
  }
  // Field by field rather than by the offset in minutes, which drops the seconds of old offsets;
  // setUTCFullYear also keeps years below 100 as they are.
  const wall = new Date(0);
  wall.setUTCFullYear(date.getFullYear(), date.getMonth(), date.getDate());
  wall.setUTCHours(date.getHours(), date.getMinutes(), date.getSeconds(), date.getMilliseconds());
  return formatter.format(wall);
}

/**
 * The day of a moment in the web view's time zone, as day.month.year without leading zeros
 * (5.3.2025); "" for a missing or unreadable moment. Local like the time beside it, so a
 * recording made at 00:30 is dated by the day the user saw.
 */
export function formatDateLabel(value: string | Date | undefined): string {
  const date = localDate(value);
  if (!date) return "";
  return `${date.getDate()}.${date.getMonth() + 1}.${date.getFullYear()}`;
}

/**
 * Builds the lists' time form ahead of need. The first date formatter of a page loads the
 * calendar data, tens of milliseconds that are better spent while the page idles than when the
 * first list arrives.
 */
export function prepareDateFormats(): void {
  formatLocal(new Date(), HOUR_MINUTE, undefined);
}

/** The local offset from UTC as the time labels show it: +0200, -0500, +0530, +0000. */
export function formatUtcOffset(date: Date): string {
  const east = -date.getTimezoneOffset();
  const magnitude = Math.abs(east);
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${east < 0 ? "-" : "+"}${pad(Math.floor(magnitude / 60))}${pad(magnitude % 60)}`;
}

/**
 * The local time of a moment, two-digit hour and minute on a 24-hour clock in the locale's
 * form, then the offset: "14:05 GMT+0200". `locale` defaults to the web view's own.
 */
export function formatTimeLabel(value: string | Date | undefined, locale?: string): string {
  const date = localDate(value);
  if (!date) return "";
  return `${formatLocal(date, HOUR_MINUTE, locale)} GMT${formatUtcOffset(date)}`;
}

/**
 * A day written out in British form, two-digit day, month name and year (05 March 2025), as
 * the folder picker shows a folder's last change; the raw value when it is no date.
 */
export function formatLongDate(value: string | undefined): string {
  if (!value) return "";
  const date = new Date(value);
  if (Number.isNaN(date.getTime())) return value;
  return formatLocal(date, LONG_DAY, "en-GB");
}

const CALENDAR_DAY = /^(\d{4})-(\d{2})-(\d{2})$/;

/**
 * The moment a date text stands for. A date-only text ("2026-01-12") is a calendar day and reads
 * as local midnight of that day, so it is shown as the same day in every zone; any other text is
 * a moment. Undefined when the text is no date.
 */
export function parseCalendarDate(value: string | undefined | null): Date | undefined {
  if (!value) return undefined;
  const day = CALENDAR_DAY.exec(value);
  if (day) {
    const [year, month, date] = [Number(day[1]), Number(day[2]) - 1, Number(day[3])];
    const local = new Date(year, month, date);
    // The constructor rolls a 13th month or a 45th day over into a later date: that is no date.
    return local.getMonth() === month && local.getDate() === date ? local : undefined;
  }
  const moment = new Date(value);
  return Number.isNaN(moment.getTime()) ? undefined : moment;
}

/** The start of a week as short month and day in the web view's locale ("Jan 12"); "" when no date. */
export function formatWeekDate(value: string | undefined | null, locale?: string): string {
  const date = parseCalendarDate(value);
  return date ? formatLocal(date, WEEK_DAY, locale) : "";
}

/** A date in the web view's own locale and format; "" when no date. */
export function formatLocalDate(value: string | undefined | null, locale?: string): string {
  const date = parseCalendarDate(value);
  return date ? formatLocal(date, LOCAL_DAY, locale) : "";
}

/** A span of seconds in its largest unit, rounded: 59s, 2m, 2h, 3d. */
export function formatShortDuration(seconds: number): string {
  if (seconds < 60) return `${Math.round(seconds)}s`;
  if (seconds < 3_600) return `${Math.round(seconds / 60)}m`;
  if (seconds < 86_400) return `${Math.round(seconds / 3_600)}h`;
  return `${Math.round(seconds / 86_400)}d`;
}

const ORDINALS: Record<number, string> = {
  1: "st",
  21: "st",
  31: "st",
  2: "nd",
  22: "nd",
  3: "rd",
  23: "rd",
};

/**
 * A recording's moment on its detail page, in local time: "Mar 22nd 2025 / 14:05 (local)".
 * The same English text in every interface language; "Date not available" for none.
 */
export function formatRecordingDateLine(value: string | Date | undefined | null): string {
  const date = localDate(value ?? undefined);
  if (!date) return "Date not available";
  const month = formatLocal(date, SHORT_MONTH, "en-US");
  const day = date.getDate();
  const time = formatLocal(date, HOUR_MINUTE, "en-US");
  return `${month} ${day}${ORDINALS[day] ?? "th"} ${date.getFullYear()} / ${time} (local)`;
}

/**
 * How long ago a moment was, in English in every interface language: "just now", "5 min ago",
 * "3 hr ago", "2 days ago", "3 wk ago", then the local date. A text that is no time is shown as
 * it is; a moment in the future is "just now".
 */
export function formatRelativeTime(value: string): string {
  const time = Date.parse(value);
  if (Number.isNaN(time)) return value;
  const seconds = Math.max(0, Math.floor((Date.now() - time) / 1000));
  if (seconds < 45) return "just now";
  const minutes = Math.floor(seconds / 60);
  if (minutes < 60) return `${minutes} min ago`;
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return `${hours} hr ago`;
  const days = Math.floor(hours / 24);
  if (days < 7) return `${days} day${days === 1 ? "" : "s"} ago`;
  const weeks = Math.floor(days / 7);
  if (weeks < 5) return `${weeks} wk ago`;
  return formatLocal(new Date(time), LOCAL_DAY, undefined);
}

// The one home of the interface's duration and date texts: every screen shows them alike.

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

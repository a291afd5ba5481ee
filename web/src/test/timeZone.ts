/**
 * Runs the body in the given zone (an IANA name; "Etc/GMT-2" is two hours east) and restores the
 * machine's zone after it, so results do not depend on where the suite runs.
 */
export function withTimeZone<T>(zone: string, body: () => T): T {
  const previous = process.env.TZ;
  process.env.TZ = zone;
  try {
    return body();
  } finally {
    if (previous === undefined) delete process.env.TZ;
    else process.env.TZ = previous;
  }
}

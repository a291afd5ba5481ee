/** The text of a failure: a native rejection is already text; an Error gives its message. */
export function errorText(error: unknown, fallback: string): string {
  if (typeof error === "string" && error) return error;
  if (error instanceof Error && error.message) return error.message;
  return fallback;
}

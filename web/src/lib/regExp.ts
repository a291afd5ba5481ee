// Texts placed inside a regular expression as they are written.

/** The text with every character a pattern gives a meaning to escaped. */
export function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

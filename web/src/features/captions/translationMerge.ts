// How translation segments become lines, for the panel and the saved translation alike: the
// service sends a sentence again and again as it grows, then once more as final, and a reader
// wants it once, as one line that grows.
import type { TranslationSegment } from "./types";

/** The segment's text on one line, trimmed ("" when there is nothing to show). */
export function translationText(segment: Pick<TranslationSegment, "text">): string {
  return String(segment.text ?? "")
    .replace(/[\r\n]+/g, " ")
    .trim();
}

/** What identifies the sentence: its original (else the text), lower case, without a final ".". */
export function translationKey(
  segment: Pick<TranslationSegment, "text" | "original_text">,
): string {
  const original = typeof segment.original_text === "string" ? segment.original_text.trim() : "";
  const key = (original || String(segment.text ?? "")).toLowerCase().trim();
  return key.endsWith(".") ? key.slice(0, -1) : key;
}

export interface SegmentPlace {
  text: string;
  key: string;
  /** The segment carries on the open line (replaces the last line) rather than starting one. */
  continues: boolean;
}

/**
 * Where a segment goes, or null when it is dropped (no text, or a final sentence taken before).
 * A final's key is added to `taken`. After placing, the open key becomes `key`, or "" for a final.
 */
export function placeTranslationSegment(
  segment: Pick<TranslationSegment, "text" | "original_text" | "is_final">,
  openKey: string,
  taken: Set<string>,
  hasLines: boolean,
): SegmentPlace | null {
  const text = translationText(segment);
  if (!text) return null;
  const key = translationKey(segment);
  if (segment.is_final) {
    if (taken.has(key)) return null;
    taken.add(key);
  }
  const open = openKey.trim();
  const continues =
    hasLines && open !== "" && key !== "" && (open.startsWith(key) || key.startsWith(open));
  return { text, key, continues };
}

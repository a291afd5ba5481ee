// The rules of the edit state: how cards' reports combine, which of them a save sends, and what
// the save's body looks like.
import { isRecord } from "../../../lib/api/decode";
import type { EditRecordingData, Recording } from "../types";

/** Members that several cards report parts of: their reports are laid over each other. */
const NESTED_KEYS = new Set(["summaryData", "structuredTranscription"]);

type Loose = Record<string, unknown>;

/** The edit state with a card's report laid over it. */
export function mergeEditState(
  current: EditRecordingData,
  partial: EditRecordingData,
): EditRecordingData {
  const next: Loose = { ...current };
  for (const [key, value] of Object.entries(partial)) {
    if (NESTED_KEYS.has(key) && isRecord(value)) {
      const base = next[key];
      next[key] = { ...(isRecord(base) ? base : {}), ...value };
    } else {
      next[key] = value;
    }
  }
  return next as EditRecordingData;
}

/** The body of the screen-wide save: edited chapters go inside the structured transcription too. */
export function prepareEditPayload(edit: EditRecordingData): EditRecordingData {
  const payload: EditRecordingData = { ...edit };
  if (edit.chapters !== undefined && isRecord(edit.structuredTranscription)) {
    payload.structuredTranscription = { ...edit.structuredTranscription, chapters: edit.chapters };
  }
  return payload;
}

/** Structural equality of JSON-like values; members that are undefined count as absent. */
export function sameContent(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (Array.isArray(a) || Array.isArray(b)) {
    if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false;
    return a.every((entry, i) => sameContent(entry, b[i]));
  }
  if (!isRecord(a) || !isRecord(b)) return false;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const key of keys) if (!sameContent(a[key], b[key])) return false;
  return true;
}

/**
 * The members of the edit state that differ from what the cards showed when editing began, so
 * that a save never writes back content the user did not touch (such as a card's first report).
 */
export function pickChangedEdits(
  edit: EditRecordingData,
  baseline: EditRecordingData,
): EditRecordingData {
  const changed: Loose = {};
  const before = baseline as Loose;
  for (const [key, value] of Object.entries(edit)) {
    if (value !== undefined && !sameContent(value, before[key])) changed[key] = value;
  }
  return changed as EditRecordingData;
}

/** The members of a save's body that carry a value, as the "summary_edited" event lists them. */
export function presentSections(payload: EditRecordingData): string[] {
  return Object.entries(payload)
    .filter(([, value]) => value !== undefined && value !== null)
    .map(([key]) => key);
}

/**
 * A changed summary or structured transcription completed from the recording's own members, as the
 * service keeps whole members as sent: a changed conclusion must not drop the key points.
 */
export function completeNestedEdits(
  changed: EditRecordingData,
  recording: Recording,
): EditRecordingData {
  const out: EditRecordingData = { ...changed };
  if (changed.summaryData) {
    const own = recording.summaryData;
    out.summaryData = { ...(own && !Array.isArray(own) ? own : {}), ...changed.summaryData };
  }
  if (changed.structuredTranscription) {
    out.structuredTranscription = {
      ...recording.structuredTranscription,
      ...changed.structuredTranscription,
    };
  }
  return out;
}

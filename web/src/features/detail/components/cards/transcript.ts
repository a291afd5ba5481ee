// The transcript card's segments: the structured ones the recording or its translation carries,
// else a plain text parsed line by line.
import type { Recording, TranscriptSegment, TranslationRecord } from "../../types";

// The same word in every interface language, as the service writes it.
const DEFAULT_SPEAKER = "Speaker";
const NAMED_LINE = /^([^:]+):\s*(\S.*)$/;

const nonEmpty = (list: TranscriptSegment[] | undefined): list is TranscriptSegment[] =>
  Array.isArray(list) && list.length > 0;

/** One segment per non-blank line; "Name: words" names its speaker. */
export function parseTranscriptText(text: string): TranscriptSegment[] {
  return text
    .split(/\r?\n/)
    .filter((line) => line.trim() !== "")
    .map((line) => {
      const named = NAMED_LINE.exec(line);
      const speaker = named?.[1]?.trim();
      if (named && speaker) return { speaker, transcription: (named[2] ?? "").trim() };
      return { speaker: DEFAULT_SPEAKER, transcription: line.trim() };
    });
}

export function buildSegments(
  recording: Recording,
  translation: TranslationRecord | null,
): TranscriptSegment[] {
  const candidates = [
    translation?.structuredTranscription?.segments,
    recording.structuredTranscription?.segments,
    recording.transcriptions?.[0]?.structuredContent?.segments,
  ];
  const found = candidates.find(nonEmpty);
  if (found) return found;
  const text =
    typeof translation?.transcription === "string"
      ? translation.transcription
      : recording.fullTranscription;
  return typeof text === "string" ? parseTranscriptText(text) : [];
}

export function transcriptCopyText(segments: TranscriptSegment[]): string {
  return segments.map((segment) => `${segment.speaker}: ${segment.transcription}`).join("\n\n");
}

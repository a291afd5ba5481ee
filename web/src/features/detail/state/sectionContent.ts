// What each content card shows, derived from the recording and the translation chosen (if any).
import { translate } from "../../../i18n";
import { compact, isRecord } from "../../../lib/api/decode";
import { decodeChapters, decodeStructuredTranscription } from "../../library";
import type {
  Chapter,
  ChaptersContent,
  Recording,
  SectionContent,
  SummaryData,
  TranslationRecord,
} from "../types";

/** What the chapters card is built from: chapters, a structured transcription, or a text. */
export type ChapterSource = ChaptersContent | Chapter[] | string;

const nonEmpty = <T>(list: T[] | undefined): list is T[] => Array.isArray(list) && list.length > 0;

export function pickChapterSource(
  recording: Recording,
  translation: TranslationRecord | null,
): ChapterSource | undefined {
  const own = recording.structuredTranscription;
  if (!translation) {
    if (Array.isArray(recording.chapters)) return { chapters: recording.chapters };
    return own ?? recording.fullTranscription;
  }
  const theirs = translation.structuredTranscription;
  if (theirs && nonEmpty(theirs.segments)) {
    const chapters = [translation.chapters, theirs.chapters, own?.chapters].find(nonEmpty);
    return compact({ ...theirs, chapters: chapters ?? recording.chapters });
  }
  if (nonEmpty(translation.chapters)) {
    // Its structured transcription is laid over the translation's chapters, and chapters it
    // carries win; an empty list of them hides none.
    const chapters = nonEmpty(theirs?.chapters) ? theirs.chapters : translation.chapters;
    return { segments: [], ...theirs, chapters };
  }
  if (typeof translation.transcription === "string") return translation.transcription;
  return own ?? recording.fullTranscription;
}

/** The single chapter that shows a text which is no chapter list (such as a translated transcript). */
export function translatedBlock(text: string): ChaptersContent {
  return {
    chapters: [
      { title: translate("transcription_translated_content_title"), content: text, timeRange: "" },
    ],
  };
}

function fromParsed(value: unknown): ChaptersContent | undefined {
  if (Array.isArray(value)) return fromParsed({ chapters: value });
  if (!isRecord(value)) return undefined;
  if (Array.isArray(value.segments)) return decodeStructuredTranscription(value);
  if (Array.isArray(value.chapters)) return { chapters: decodeChapters(value.chapters) ?? [] };
  return undefined;
}

export function normaliseChapters(source: ChapterSource | undefined): ChaptersContent | undefined {
  if (source === undefined) return undefined;
  if (typeof source === "string") {
    const trimmed = source.trim();
    if (trimmed.startsWith("{") || trimmed.startsWith("[")) {
      let parsed: unknown;
      try {
        parsed = JSON.parse(trimmed);
      } catch {
        return translatedBlock(source); // not JSON after all: shown as it stands
      }
      // JSON of another form is no chapters and no transcript: nothing to show.
      const content = fromParsed(parsed);
      return content ? normaliseChapters(content) : undefined;
    }
    return translatedBlock(source);
  }
  if (Array.isArray(source)) return normaliseChapters({ chapters: source });
  if (Array.isArray(source.segments)) return source;
  if (Array.isArray(source.chapters)) {
    return {
      ...source,
      chapters: source.chapters.map((chapter, i) => ({
        title: `Chapter ${i + 1}`,
        timeRange: "",
        content: "",
        ...chapter,
      })),
    };
  }
  return undefined;
}

export function deriveSectionContent(
  recording: Recording,
  translation: TranslationRecord | null,
): SectionContent {
  const merged: Recording & TranslationRecord = { ...recording, ...(translation ?? {}) };
  const summary: SummaryData | SummaryData[] | undefined = merged.summaryData;
  const S: Partial<SummaryData> = summary && !Array.isArray(summary) ? summary : {};
  return compact({
    actionItemsData: translation?.actionItemsData ?? recording.actionItemsData,
    summaryData: compact({
      description: merged.description,
      keyPoints: S.keyPoints ?? [],
      conclusions: S.conclusions,
    }),
    conclusionsData: compact({ conclusions: S.conclusions }),
    chaptersData: normaliseChapters(pickChapterSource(recording, translation)),
  });
}

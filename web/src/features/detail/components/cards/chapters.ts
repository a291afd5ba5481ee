// The chapters card's list, the translated block it may show instead, and the copied text.
import { translate } from "../../../../i18n";
import type { Chapter, ChaptersContent } from "../../types";

export interface ChapterEntry {
  id: string | number;
  title: string;
  content: string;
}

const joinLines = (value: unknown): string | undefined => {
  if (typeof value === "string") return value;
  if (Array.isArray(value)) return value.map(String).join("\n");
  return undefined;
};

const entry = (chapter: Chapter, index: number, content: string): ChapterEntry => ({
  id: chapter.id ?? index + 1,
  // The same word in every interface language, as the service writes it.
  title: chapter.title || `Chapter ${index + 1}`,
  content,
});

/**
 * The chapters as the card edits and saves them. A structured transcription's chapters may
 * carry their text as `description` or `updates` instead of `content`.
 */
export function buildChapterList(input: ChaptersContent | undefined): ChapterEntry[] {
  const chapters = input?.chapters;
  if (!Array.isArray(chapters) || chapters.length === 0) return [];
  if (!Array.isArray(input?.segments)) {
    return chapters.map((chapter, i) => entry(chapter, i, joinLines(chapter.content) ?? ""));
  }
  return chapters.map((chapter, i) =>
    entry(
      chapter,
      i,
      joinLines(chapter.content) ?? chapter.description ?? joinLines(chapter.updates) ?? "",
    ),
  );
}

/** The text of the one block a translation without chapters is shown as; null for real chapters. */
export function translatedBlockText(input: ChaptersContent | undefined): string | null {
  const chapters = input?.chapters;
  if (!Array.isArray(chapters) || chapters.length !== 1) return null;
  const only = chapters[0];
  if (only?.title !== translate("transcription_translated_content_title")) return null;
  return typeof only.content === "string" ? only.content : null;
}

/** Each line of a chapter's content as shown: led by a hyphen unless it has one already. */
export function chapterLines(content: string): string[] {
  return content
    .split("\n")
    .filter((line) => line.trim() !== "")
    .map((line) => (line.trimStart().startsWith("-") ? line : `- ${line}`));
}

export function chaptersCopyText(chapters: ChapterEntry[], block: string | null): string {
  if (block !== null) return block;
  return chapters
    .map((chapter) => `${chapter.id}. ${chapter.title}\n${chapter.content}`)
    .join("\n\n");
}

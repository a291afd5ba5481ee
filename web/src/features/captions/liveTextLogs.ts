// The final captions and the translation segments of a recording, written after it as two text
// files beside it: one line per caption or translated sentence, "[HH:MM:SS] text", timed from
// the recording's start.
import { writeTextFile } from "../../lib/native";
import type { Caption, TranslationSegment } from "./types";
import { liveTranscriptPath, liveTranslationPath } from "./captionFiles";

export interface LogLine {
  ts: number;
  text: string;
}

export const TRANSLATION_PLACEHOLDER =
  "No translated segments were captured (no final or partial translation text received).";

const oneLine = (text: string): string => text.replace(/\r?\n/g, " ").trim();
const two = (n: number): string => String(n).padStart(2, "0");

/** "[HH:MM:SS] text": whole seconds from `origin` to `ts`, never before 00:00:00. */
export function formatLogLine(origin: number, line: LogLine): string {
  const seconds = Math.max(0, Math.floor((line.ts - origin) / 1000));
  const stamp = `${two(Math.floor(seconds / 3600))}:${two(Math.floor(seconds / 60) % 60)}:${two(seconds % 60)}`;
  return `[${stamp}] ${oneLine(line.text)}`;
}

/** The file's text: one line each, joined and ended with LF. */
export function formatLogFile(origin: number, lines: readonly LogLine[]): string {
  return lines.map((line) => `${formatLogLine(origin, line)}\n`).join("");
}

/** What tells two translations of one sentence apart: lower case, trimmed, no final ".". */
function sentenceKey(text: string): string {
  const key = text.toLowerCase().trim();
  return key.endsWith(".") ? key.slice(0, -1) : key;
}

function timestampOf(value: unknown): number {
  const n =
    typeof value === "number"
      ? value
      : typeof value === "string" && value.trim()
        ? Number(value)
        : NaN;
  return Number.isFinite(n) ? n : Date.now();
}

// Both files count from one origin, the start of the recording.
let origin = Date.now();
let transcript: LogLine[] = [];

export const LiveTranscriptLog = {
  reset(): void {
    origin = Date.now();
    transcript = [];
  },

  addFinal(caption: Caption): void {
    if (caption.isFinal) transcript.push({ ts: caption.timestamp, text: caption.text });
  },

  /** Writes the file beside the recording when there is a line; answers its path, or null. */
  async save(path: string): Promise<string | null> {
    if (transcript.length === 0) return null;
    const file = liveTranscriptPath(path);
    await writeTextFile(file, formatLogFile(origin, transcript));
    return file;
  },
};

let translation: LogLine[] = [];
// The key of the line that later segments of the same sentence still replace ("" when closed).
let openKey = "";
const finalKeys = new Set<string>();

export const LiveTranslationLog = {
  reset(): void {
    translation = [];
    openKey = "";
    finalKeys.clear();
  },

  /** Takes every segment, partial or final: a sentence's growing partials and its final make one line. */
  addFinal(segment: TranslationSegment): void {
    const text = oneLine(segment.text ?? "");
    if (!text) return;
    const ts = timestampOf(segment.timestamp);
    const original = segment.original_text?.trim() ? segment.original_text : text;
    const key = sentenceKey(original);
    if (segment.is_final) {
      if (finalKeys.has(key)) return;
      finalKeys.add(key);
    }
    if (
      openKey &&
      key &&
      (key.startsWith(openKey) || openKey.startsWith(key)) &&
      translation.length > 0
    ) {
      translation[translation.length - 1] = { ts, text };
    } else {
      translation.push({ ts, text });
    }
    openKey = segment.is_final ? "" : key;
  },

  /**
   * Writes the file beside the recording when there is a line, or the placeholder line when
   * asked; answers its path, or null when nothing was written.
   */
  async save(path: string, opts: { writePlaceholderWhenEmpty: boolean }): Promise<string | null> {
    const lines =
      translation.length > 0
        ? translation
        : opts.writePlaceholderWhenEmpty
          ? [{ ts: origin, text: TRANSLATION_PLACEHOLDER }]
          : [];
    if (lines.length === 0) return null;
    const file = liveTranslationPath(path);
    await writeTextFile(file, formatLogFile(origin, lines));
    return file;
  },
};

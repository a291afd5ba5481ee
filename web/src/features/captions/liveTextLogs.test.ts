import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeFiles } from "../../test/fakeFiles";
import type { TranslationSegment } from "./types";
import {
  formatLogFile,
  formatLogLine,
  LiveTranscriptLog,
  LiveTranslationLog,
  TRANSLATION_PLACEHOLDER,
} from "./liveTextLogs";

const ORIGIN = Date.UTC(2026, 11, 14, 16, 37, 21);
const P = "/home/ana/Documents/QuorvelAI/Recordings/combined-recording-2026-12-14T16-37-21.mp4";
const TRANSCRIPT = P.replace(/\.mp4$/, "-live-transcript.txt");
const TRANSLATION = P.replace(/\.mp4$/, "-live-translation.txt");

describe("the line format", () => {
  it.each([
    { name: "an hour and more", at: 3_725_000, text: "Hello", line: "[01:02:05] Hello" },
    { name: "part of a second", at: 59_999, text: "x", line: "[00:00:59] x" },
    { name: "a time before the origin", at: -5_000, text: "early", line: "[00:00:00] early" },
    { name: "over 99 hours", at: 360_000_000, text: "long", line: "[100:00:00] long" },
    {
      name: "line breaks and blanks",
      at: 1_000,
      text: "  one\r\ntwo\nthree  ",
      line: "[00:00:01] one two three",
    },
  ])("writes $name", ({ at, text, line }) => {
    expect(formatLogLine(ORIGIN, { ts: ORIGIN + at, text })).toBe(line);
  });

  it("joins lines with LF and ends the file with one", () => {
    const lines = [
      { ts: ORIGIN, text: "a" },
      { ts: ORIGIN + 2_000, text: "b" },
    ];
    expect(formatLogFile(ORIGIN, lines)).toBe("[00:00:00] a\n[00:00:02] b\n");
  });
});

describe("the live text logs", () => {
  let fs: ReturnType<typeof installFakeFiles>;
  beforeEach(() => {
    vi.useFakeTimers({ now: ORIGIN, toFake: ["Date"] });
    fs = installFakeFiles();
    LiveTranscriptLog.reset();
    LiveTranslationLog.reset();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  const caption = (text: string, isFinal: boolean, at: number) => ({
    speaker: "Speaker 1",
    text,
    isFinal,
    timestamp: ORIGIN + at,
  });
  const segment = (
    text: string,
    original: string,
    isFinal: boolean,
    at: number | unknown,
  ): TranslationSegment => ({
    text,
    original_text: original,
    is_final: isFinal,
    timestamp: (typeof at === "number" ? ORIGIN + at : at) as number,
    cache_hit: false,
    speaker: "Speaker 1",
  });

  it("keep the final captions only, timed from the recording's start", async () => {
    LiveTranscriptLog.addFinal(caption("Hel", false, 1_000));
    LiveTranscriptLog.addFinal(caption("Hello there", true, 3_725_000));
    LiveTranscriptLog.addFinal(caption("Bye", true, 3_726_500));
    await expect(LiveTranscriptLog.save(P)).resolves.toBe(TRANSCRIPT);
    expect(fs.text(TRANSCRIPT)).toBe("[01:02:05] Hello there\n[01:02:06] Bye\n");
  });

  it("write no transcript without a final caption", async () => {
    LiveTranscriptLog.addFinal(caption("partial only", false, 1_000));
    await expect(LiveTranscriptLog.save(P)).resolves.toBeNull();
    expect(fs.files.size).toBe(0);
  });

  it("make one line of a sentence's growing partials and its final, and drop a second final", async () => {
    LiveTranslationLog.addFinal(segment("Bonjour", "Hello", false, 1_000));
    LiveTranslationLog.addFinal(segment("Bonjour tout", "Hello every", false, 1_500));
    LiveTranslationLog.addFinal(segment("Bonjour à tous", "hello everyone", false, 2_000));
    LiveTranslationLog.addFinal(segment("Bonjour à tous.", "Hello everyone.", true, 2_500));
    LiveTranslationLog.addFinal(segment("Bonjour à tous !", "HELLO EVERYONE", true, 3_000));
    LiveTranslationLog.addFinal(segment("Ça va ?", "How are you?", true, 4_000));
    await expect(LiveTranslationLog.save(P, { writePlaceholderWhenEmpty: true })).resolves.toBe(
      TRANSLATION,
    );
    expect(fs.text(TRANSLATION)).toBe("[00:00:02] Bonjour à tous.\n[00:00:04] Ça va ?\n");
  });

  it("start a new line after a final, and for a sentence that does not continue the open one", async () => {
    LiveTranslationLog.addFinal(segment("Un", "One", true, 1_000));
    // Continues the closed sentence's words, but the line was closed by its final.
    LiveTranslationLog.addFinal(segment("Un deux", "One two", false, 2_000));
    LiveTranslationLog.addFinal(segment("Trois", "Three", false, 3_000));
    // No original: the text is the key.
    LiveTranslationLog.addFinal(segment("Quatre", "  ", false, 4_000));
    LiveTranslationLog.addFinal(segment("Quatre cinq", "", false, 5_000));
    LiveTranslationLog.addFinal(segment(" \n ", "Nothing", true, 6_000));
    await LiveTranslationLog.save(P, { writePlaceholderWhenEmpty: false });
    expect(fs.text(TRANSLATION)).toBe(
      "[00:00:01] Un\n[00:00:02] Un deux\n[00:00:03] Trois\n[00:00:05] Quatre cinq\n",
    );
  });

  it("time a segment without a usable timestamp at its arrival", async () => {
    vi.setSystemTime(ORIGIN + 7_000);
    LiveTranslationLog.addFinal(segment("Sept", "Seven", true, Number.NaN));
    LiveTranslationLog.addFinal(segment("Huit", "Eight", true, "soon"));
    await LiveTranslationLog.save(P, { writePlaceholderWhenEmpty: false });
    expect(fs.text(TRANSLATION)).toBe("[00:00:07] Sept\n[00:00:07] Huit\n");
  });

  it("write the placeholder line when translation was asked for and nothing came, else nothing", async () => {
    await expect(
      LiveTranslationLog.save(P, { writePlaceholderWhenEmpty: false }),
    ).resolves.toBeNull();
    expect(fs.files.size).toBe(0);
    vi.setSystemTime(ORIGIN + 60_000);
    await expect(LiveTranslationLog.save(P, { writePlaceholderWhenEmpty: true })).resolves.toBe(
      TRANSLATION,
    );
    expect(fs.text(TRANSLATION)).toBe(`[00:00:00] ${TRANSLATION_PLACEHOLDER}\n`);
    expect(TRANSLATION_PLACEHOLDER).toBe(
      "No translated segments were captured (no final or partial translation text received).",
    );
  });

  it("forget lines, the open line and the finals taken at a reset", async () => {
    LiveTranslationLog.addFinal(segment("Oui", "Yes", false, 1_000));
    LiveTranslationLog.addFinal(segment("Non", "No", true, 2_000));
    LiveTranslationLog.reset();
    LiveTranslationLog.addFinal(segment("Oui monsieur", "Yes sir", false, 3_000));
    LiveTranslationLog.addFinal(segment("Non", "No", true, 4_000));
    await LiveTranslationLog.save(P, { writePlaceholderWhenEmpty: false });
    expect(fs.text(TRANSLATION)).toBe("[00:00:03] Oui monsieur\n[00:00:04] Non\n");
  });
});

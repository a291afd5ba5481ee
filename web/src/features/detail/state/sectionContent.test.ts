import { describe, expect, it } from "vitest";
import { changeLanguageForTest } from "../../../test/i18nTest";
import type { Recording, TranslationRecord } from "../types";
import { deriveSectionContent, normaliseChapters, pickChapterSource } from "./sectionContent";

const base: Recording = { participants: [], file: [] };
const own = [{ id: "c1", title: "Own", content: "own words" }];
const theirs = [{ id: "c1", title: "Theirs", content: "their words" }];
const seg = [{ speaker: "Ann", transcription: "Hi" }];
const stOwn = { segments: seg, chapters: [{ title: "St own" }] };

describe("pickChapterSource", () => {
  it.each<{ name: string; rec: Partial<Recording>; tr: TranslationRecord | null; source: unknown }>(
    [
      {
        name: "own chapters first",
        rec: { chapters: own, structuredTranscription: stOwn, fullTranscription: "A: b" },
        tr: null,
        source: { chapters: own },
      },
      {
        name: "then the own structured transcription",
        rec: { structuredTranscription: stOwn, fullTranscription: "A: b" },
        tr: null,
        source: stOwn,
      },
      { name: "then the full text", rec: { fullTranscription: "A: b" }, tr: null, source: "A: b" },
      { name: "or nothing", rec: {}, tr: null, source: undefined },
      {
        name: "translated segments carry the translation's chapters",
        rec: { chapters: own, structuredTranscription: stOwn },
        tr: {
          structuredTranscription: { segments: seg, chapters: [{ title: "x" }] },
          chapters: theirs,
        },
        source: { segments: seg, chapters: theirs },
      },
      {
        name: "translated segments without chapters of their own borrow the recording's",
        rec: { chapters: own, structuredTranscription: stOwn },
        tr: { structuredTranscription: { segments: seg } },
        source: { segments: seg, chapters: stOwn.chapters },
      },
      {
        name: "translated segments with no chapters anywhere but the recording's list",
        rec: { chapters: own, structuredTranscription: { segments: seg } },
        tr: { structuredTranscription: { segments: seg, chapters: [] } },
        source: { segments: seg, chapters: own },
      },
      {
        name: "translated chapters without segments",
        rec: { chapters: own },
        tr: { chapters: theirs, structuredTranscription: { segments: [], chapters: [] } },
        source: { segments: [], chapters: theirs },
      },
      {
        name: "translated chapters without segments take the chapters of its structured transcription",
        rec: { chapters: own },
        tr: { chapters: theirs, structuredTranscription: { segments: [], chapters: own } },
        source: { segments: [], chapters: own },
      },
      {
        name: "translated chapters beside a structured transcription without chapters",
        rec: { chapters: own },
        tr: { chapters: theirs, structuredTranscription: { segments: [] } },
        source: { segments: [], chapters: theirs },
      },
      {
        name: "a translated text",
        rec: { chapters: own },
        tr: { transcription: "Hola" },
        source: "Hola",
      },
      {
        name: "a translation with none of these falls back to the recording's transcript",
        rec: { chapters: own, fullTranscription: "A: b" },
        tr: { description: "d" },
        source: "A: b",
      },
    ],
  )("$name", ({ rec, tr, source }) => {
    expect(pickChapterSource({ ...base, ...rec }, tr)).toEqual(source);
  });
});

describe("normaliseChapters", () => {
  const block = (content: string) => ({
    chapters: [{ title: "Translated Content", content, timeRange: "" }],
  });
  it.each<{ name: string; source: Parameters<typeof normaliseChapters>[0]; out: unknown }>([
    { name: "no source", source: undefined, out: undefined },
    {
      name: "a plain text becomes the translated block",
      source: "Ann: hi\nBo: yo",
      out: block("Ann: hi\nBo: yo"),
    },
    { name: "a text that only looks like JSON", source: "[not json", out: block("[not json") },
    {
      name: "a JSON list text gives titled chapters, counted from 1",
      source: '[{"title":"A","content":"x"},{"content":["y","z"]}]',
      out: {
        chapters: [
          { title: "A", timeRange: "", content: "x" },
          { title: "Chapter 2", timeRange: "", content: ["y", "z"] },
        ],
      },
    },
    {
      name: "a JSON object text with chapters",
      source: ' {"chapters":[{"id":4,"timeRange":"00:10"}]}',
      out: { chapters: [{ id: 4, title: "Chapter 1", timeRange: "00:10", content: "" }] },
    },
    { name: "a JSON object of another form gives nothing", source: '{"a":1}', out: undefined },
    { name: "a JSON list of no chapters gives an empty list", source: "[]", out: { chapters: [] } },
    { name: "an object with segments stays as it is", source: stOwn, out: stOwn },
    {
      name: "an object with chapters keeps its other members",
      source: { chapters: [{ description: "d" }] },
      out: { chapters: [{ title: "Chapter 1", timeRange: "", content: "", description: "d" }] },
    },
    {
      name: "a list is a list of chapters",
      source: [{ title: "A" }, { content: "b" }],
      out: {
        chapters: [
          { title: "A", timeRange: "", content: "" },
          { title: "Chapter 2", timeRange: "", content: "b" },
        ],
      },
    },
    { name: "an object with neither", source: {}, out: undefined },
  ])("$name", ({ source, out }) => {
    expect(normaliseChapters(source)).toEqual(out);
  });

  it("names the translated block in the interface's language", async () => {
    await changeLanguageForTest("fr", async () => {
      expect(normaliseChapters("texte")?.chapters?.[0]?.title).toBe("Contenu traduit");
      // The numbered title is the same word in every language.
      expect(normaliseChapters([{}])?.chapters?.[0]?.title).toBe("Chapter 1");
    });
  });
});

describe("deriveSectionContent", () => {
  const recording: Recording = {
    ...base,
    description: "own description",
    summaryData: { keyPoints: ["k1"], conclusions: "own end" },
    actionItemsData: [{ personAssigned: "Ann", taskDescription: ["t"], deadline: null }],
    fullTranscription: "Ann: hi",
  };
  it.each<{ name: string; rec?: Partial<Recording>; tr: TranslationRecord | null; out: object }>([
    {
      name: "the recording alone",
      tr: null,
      out: {
        actionItemsData: recording.actionItemsData,
        summaryData: { description: "own description", keyPoints: ["k1"], conclusions: "own end" },
        conclusionsData: { conclusions: "own end" },
        chaptersData: {
          chapters: [{ title: "Translated Content", content: "Ann: hi", timeRange: "" }],
        },
      },
    },
    {
      name: "the translation's members win",
      tr: {
        description: "su descripción",
        summaryData: { keyPoints: ["p1"], conclusions: "fin" },
        actionItemsData: [],
        chapters: theirs,
      },
      out: {
        actionItemsData: [],
        summaryData: { description: "su descripción", keyPoints: ["p1"], conclusions: "fin" },
        conclusionsData: { conclusions: "fin" },
        // A source with a segments list passes as it is: the card fills the titles in.
        chaptersData: { segments: [], chapters: theirs },
      },
    },
    {
      name: "a summary kept as a list yields neither key points nor conclusions",
      rec: { summaryData: [{ keyPoints: ["x"], conclusions: "y" }] },
      tr: null,
      out: {
        summaryData: { description: "own description", keyPoints: [] },
        conclusionsData: {},
      },
    },
    {
      name: "a one-word paragraph translation shows the word as the block",
      tr: { transcription: "Hola" },
      out: {
        chaptersData: {
          chapters: [{ title: "Translated Content", content: "Hola", timeRange: "" }],
        },
      },
    },
  ])("$name", ({ rec, tr, out }) => {
    expect(deriveSectionContent({ ...recording, ...rec }, tr)).toMatchObject(out);
  });
});

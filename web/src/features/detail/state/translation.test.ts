import { afterEach, describe, expect, it, vi } from "vitest";
import { normaliseTranslation, stripHtml } from "./translation";

afterEach(() => {
  vi.restoreAllMocks();
  delete (window as { __ran?: boolean }).__ran;
});

describe("stripHtml", () => {
  it.each([
    { html: "<p>Hola <b>mundo</b></p>", text: "Hola mundo" },
    { html: "plain & simple", text: "plain & simple" },
    { html: "<ul><li>a</li><li>b</li></ul>", text: "ab" },
    { html: "a &lt;b&gt; c", text: "a <b> c" },
    { html: "", text: "" },
  ])("$html reads $text", ({ html, text }) => {
    expect(stripHtml(html)).toBe(text);
  });

  it("runs nothing that the markup carries", async () => {
    const ran = () => ((window as { __ran?: boolean }).__ran = true);
    (window as { __mark?: () => void }).__mark = ran;
    stripHtml('<img src="x" onerror="window.__mark()"><script>window.__mark()</script>ok');
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect((window as { __ran?: boolean }).__ran).toBeUndefined();
  });

  it("keeps the text when parsing fails, saying so", () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(DOMParser.prototype, "parseFromString").mockImplementation(() => {
      throw new Error("no parser");
    });
    expect(stripHtml("<p>x</p>")).toBe("<p>x</p>");
    expect(logged).toHaveBeenCalledWith("Error stripping HTML:", expect.any(Error));
  });
});

describe("normaliseTranslation", () => {
  it.each<{ name: string; data: unknown; out: object }>([
    {
      name: "the summary and action item texts lose their markup",
      data: { summaryContent: "<p>Resumen</p>", actionItemsContent: "<ul><li>Tarea</li></ul>" },
      out: { summaryContent: "Resumen", actionItemsContent: "Tarea" },
    },
    {
      name: "a transcript that is one block of markup becomes its text",
      data: { transcription: "  <p>Hola</p>" },
      out: { transcription: "Hola" },
    },
    {
      name: "a plain transcript stays as it is, markup-like words included",
      data: { transcription: "Ann: a <b> tag\nBo: x" },
      out: { transcription: "Ann: a <b> tag\nBo: x" },
    },
    {
      name: "the structured members come in the recording's forms",
      data: {
        structuredTranscription: { segments: [{ speaker: "A", transcription: "t" }] },
        chapters: [{ title: "T", content: ["a"] }],
        description: "d",
        summaryData: { keyPoints: ["k"], conclusions: "c" },
        actionItemsData: [{ personAssigned: "A", taskDescription: "one", deadline: null }],
      },
      out: {
        structuredTranscription: { segments: [{ speaker: "A", transcription: "t" }] },
        chapters: [{ title: "T", content: ["a"] }],
        description: "d",
        summaryData: { keyPoints: ["k"], conclusions: "c" },
        actionItemsData: [{ personAssigned: "A", taskDescription: ["one"], deadline: null }],
      },
    },
    {
      name: "members of another form are left out",
      data: { summaryContent: 5, chapters: "x" },
      out: {},
    },
    { name: "no record at all", data: null, out: {} },
  ])("$name", ({ data, out }) => {
    expect(normaliseTranslation(data)).toEqual(out);
  });
});

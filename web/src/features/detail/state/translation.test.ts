import { afterEach, describe, expect, it, vi } from "vitest";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { getRecordingTranslation } from "../api/getRecordingTranslation";
import { normaliseTranslation, stripHtml } from "./translation";

const fetchMock = stubFetchPerTest();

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

/** The translation of an answer whose `data` is `data`, as the screen keeps it. */
async function translationOf(data: unknown) {
  fetchMock().mockResolvedValue(new Response(JSON.stringify({ data }), { status: 200 }));
  return normaliseTranslation(await getRecordingTranslation("k1", "fr"));
}

describe("the translation answer, decoded and cleaned", () => {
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
    {
      name: "entries of another form inside the structured members are left out",
      data: {
        chapters: [{ title: "T", content: 3 }, "x"],
        actionItemsData: [{ personAssigned: 1, deadline: "Fri" }, null],
        summaryData: [{ keyPoints: ["k", 2] }, "s"],
      },
      out: {
        chapters: [{ title: "T" }],
        actionItemsData: [{ personAssigned: null, taskDescription: [""], deadline: "Fri" }],
        summaryData: [{ keyPoints: ["k"], conclusions: "" }],
      },
    },
    { name: "no record at all", data: null, out: {} },
  ])("$name", async ({ data, out }) => {
    await expect(translationOf(data)).resolves.toStrictEqual(out);
  });

  it("the request itself answers the decoded record, markup still in", async () => {
    const data = { summaryContent: "<p>R</p>", chapters: [{ title: 1 }], extra: { a: 1 } };
    fetchMock().mockResolvedValue(new Response(JSON.stringify({ data }), { status: 200 }));
    await expect(getRecordingTranslation("k1", "fr")).resolves.toStrictEqual({
      summaryContent: "<p>R</p>",
      chapters: [{}],
    });
  });
});

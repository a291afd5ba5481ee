// The detail page of one recording in Chromium against intercepted REST in the stand-in's shapes:
// opening, the edit state and its saves, hidden sections, translations, deletion.
import { describe, expect, it } from "vitest";
import type { Recording } from "../src/features/library";
import { listHandlers, recording, signedInPage } from "./fixtures";
import { servicePath, type ApiHandler, type TestPage } from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite();
const TOKENS = { accessToken: "acc", refreshToken: "ref" };
const summary = (rest: string) => servicePath("SUMMARY_API_BASE_URL", rest);
const PUBLIC = `GET ${summary("/public/recordings/key_1")}`;
const RECORDING = summary("/recordings/rec_1");
const INTEGRATIONS = `GET ${servicePath("AUTH_API_BASE_URL", "/integrations")}`;
const MEDIA_URL = `GET ${summary("/recordings/rec_1/media-url")}`;
const TRANSLATION = (code: string) => summary(`/public/recording-translation/key_1/${code}`);

/** A finished recording with every result filled in, as the stand-in makes one. */
function finished(extra: Partial<Recording> = {}): Recording {
  const segments = ["Ann", "Ben", "Ann"].map((speaker, i) => ({
    speaker,
    transcription: `Point ${i + 1} about the launch.`,
    start_time: `00:00:${String(i * 20).padStart(2, "0")}`,
  }));
  return recording(1, {
    name: "Launch review",
    description: "Notes of Launch review",
    participants: ["Ann", "Ben"],
    summaryData: {
      description: "A short meeting about the launch: decisions taken, owners named.",
      keyPoints: ["Scope agreed", "Dates confirmed"],
      conclusions: "Proceed as planned; the owners report back next week.",
    },
    actionItemsData: [
      {
        personAssigned: "Ann",
        taskDescription: ["Send the notes", "Attach the slides"],
        deadline: "2026-02-01",
      },
      { personAssigned: null, taskDescription: "Book the follow-up", deadline: null },
    ],
    structuredTranscription: { segments },
    fullTranscription: segments.map((s) => `${s.speaker}: ${s.transcription}`).join("\n"),
    chapters: [
      {
        id: "ch_1",
        title: "Opening",
        content: "Introductions and the agenda.",
        timeRange: "00:00 - 00:40",
      },
      {
        id: "ch_2",
        title: "Decisions",
        content: ["What was decided.", "Who does what by when."],
        timeRange: "00:40 - 02:00",
      },
    ],
    ...extra,
  } as Partial<Recording>);
}

interface Service {
  recording: Recording;
  /** Answers of the next PUTs of the recording: a status, or the default 200. */
  putStatus: number[];
}

/** The recording's own requests as the stand-in answers them; a PUT merges its body in. */
function recordingHandlers(service: Service): Record<string, ApiHandler> {
  return {
    [PUBLIC]: () => ({ body: { success: true, data: service.recording } }),
    [INTEGRATIONS]: () => ({ body: { data: { list: [] } } }),
    [MEDIA_URL]: () => ({ status: 404, body: { success: false, message: "No media" } }),
    [`PUT ${RECORDING}`]: ({ body }) => {
      const status = service.putStatus.shift() ?? 200;
      if (status !== 200) return { status, body: { success: false, message: "down" } };
      service.recording = { ...service.recording, ...(body as Partial<Recording>) };
      return { body: { success: true, data: service.recording } };
    },
  };
}

async function openDetail(
  service: Service,
  extra: Record<string, ApiHandler> = {},
  storage?: Record<string, string>,
): Promise<TestPage> {
  const t = await suite.open(
    { ...signedInPage, ...recordingHandlers(service), ...extra },
    { tokens: TOKENS, ...(storage ? { storage } : {}) },
  );
  await t.page.setViewportSize({ width: 1400, height: 900 });
  await t.page.goto(`${suite.origin}/recordings/key_1`);
  return t;
}

const card = (t: TestPage, title: string) => t.page.getByRole("region", { name: title });
const heading = (t: TestPage) => t.page.getByRole("heading", { level: 1 });
const puts = (t: TestPage) =>
  t.api.filter((r) => r.method === "PUT" && r.path === RECORDING).map((r) => r.body);
const toast = (t: TestPage, text: string) =>
  t.page.locator('[role="status"], [role="alert"]').filter({ hasText: text });
const service = (extra: Partial<Recording> = {}): Service => ({
  recording: finished(extra),
  putStatus: [],
});

async function startEditing(t: TestPage) {
  await t.page.getByRole("button", { name: "Edit", exact: true }).click();
  await t.page.getByRole("menuitem", { name: "Edit" }).click();
}

describe("opening a recording", () => {
  it("opens from its address with its title and cards", async () => {
    const t = await openDetail(service());
    await expect.poll(() => heading(t).textContent(), { timeout: 60_000 }).toBe("Launch review");
    for (const title of ["Action items", "Summary", "Conclusions", "Transcript", "Video"])
      await expect.poll(() => card(t, title).count()).toBe(1);
    await expect.poll(() => card(t, "Summary").getByText("Scope agreed").count()).toBe(1);
    await expect
      .poll(() =>
        card(t, "Conclusions")
          .getByText(/Proceed as planned/)
          .count(),
      )
      .toBe(1);
  });

  it("opens from the dashboard's row", async () => {
    const s = service();
    const t = await suite.open(
      {
        ...signedInPage,
        ...listHandlers({ recordings: [s.recording], failing: false }),
        ...recordingHandlers(s),
      },
      { tokens: TOKENS },
    );
    await t.page.goto(`${suite.origin}/dashboard`);
    await t.page.getByTestId("recording-row").first().click({ timeout: 60_000 });
    await expect.poll(() => new URL(t.page.url()).pathname).toBe("/recordings/key_1");
    await expect.poll(() => heading(t).textContent()).toBe("Launch review");
    await expect.poll(() => card(t, "Summary").count()).toBe(1);
  });

  it("an unknown key shows the not-found state, whose button goes to the dashboard", async () => {
    const t = await openDetail(service(), {
      [PUBLIC]: () => ({ status: 404, body: { success: false, message: "Not found" } }),
    });
    await expect
      .poll(() => t.page.getByText("Recording not found").count(), { timeout: 60_000 })
      .toBe(1);
    await t.page.getByRole("button", { name: "Back to Dashboard" }).click();
    await expect.poll(() => new URL(t.page.url()).pathname).toBe("/dashboard");
  });
});

describe("screen-wide editing", () => {
  it("a title-only edit sends the name alone and shows it", async () => {
    const s = service();
    const t = await openDetail(s);
    await expect.poll(() => heading(t).textContent(), { timeout: 60_000 }).toBe("Launch review");
    await startEditing(t);
    await t.page.getByRole("textbox", { name: "Meeting Title" }).fill("Launch review, final");
    await t.page.getByRole("button", { name: "Save changes" }).first().click();
    await expect.poll(() => puts(t)).toEqual([{ name: "Launch review, final" }]);
    await expect.poll(() => heading(t).textContent()).toBe("Launch review, final");
  });
});

/** The stand-in's translation of the recording: every text marked with the language. */
function translationOf(rec: Recording, code: string) {
  const mark = (text: string) => `[${code}] ${text}`;
  const data = rec.summaryData as { description: string; keyPoints: string[]; conclusions: string };
  return {
    language: code,
    recordingKey: rec.key,
    description: mark(rec.description ?? ""),
    summaryData: {
      description: mark(data.description),
      keyPoints: data.keyPoints.map(mark),
      conclusions: mark(data.conclusions),
    },
    summaryContent: `<p>${mark(data.description)}</p>`,
  };
}

const languageControl = (t: TestPage) => t.page.getByRole("combobox", { name: "Translate" });
const chosenLanguage = (t: TestPage) => t.page.getByTestId("translate-select").textContent();
const translationRequests = (t: TestPage, code: string) =>
  t.api.filter((r) => r.path === TRANSLATION(code));

async function chooseLanguage(t: TestPage, name: string) {
  await languageControl(t).fill(name);
  await languageControl(t).press("Enter");
}

async function clearLanguage(t: TestPage) {
  await languageControl(t).focus();
  await languageControl(t).press("Backspace");
}

describe("screen-wide editing of the cards", () => {
  it("a save sends the title and the changed card only", async () => {
    const t = await openDetail(service());
    await expect.poll(() => heading(t).textContent(), { timeout: 60_000 }).toBe("Launch review");
    await startEditing(t);
    await t.page.getByRole("textbox", { name: "Meeting Title" }).fill("Launch review, final");
    await card(t, "Summary").getByRole("textbox", { name: "Summary" }).fill("Rewritten.");
    await t.page.getByRole("button", { name: "Save changes" }).first().click();
    await expect.poll(() => puts(t).length).toBe(1);
    const body = puts(t)[0] as Record<string, unknown>;
    expect(body).toMatchObject({ name: "Launch review, final", description: "Rewritten." });
    expect(Object.keys(body)).not.toEqual(
      expect.arrayContaining([
        expect.stringMatching(/^(chapters|actionItemsData|structuredTranscription)$/),
      ]),
    );
    await expect.poll(() => card(t, "Summary").getByText("Rewritten.").count()).toBe(1);
  });

  it("discarding the edits refills every card with its saved text", async () => {
    const t = await openDetail(service());
    await expect.poll(() => heading(t).textContent(), { timeout: 60_000 }).toBe("Launch review");
    await startEditing(t);
    const field = card(t, "Summary").getByRole("textbox", { name: "Summary" });
    const saved = await field.inputValue();
    expect(saved).not.toBe("");
    await field.fill("Thrown away.");
    await t.page.getByRole("button", { name: "Close edit" }).click();
    const ask = t.page.getByRole("dialog", { name: "Discard unsaved changes?" });
    await ask.getByRole("button", { name: "Discard" }).click();
    await expect.poll(() => card(t, "Summary").getByText(saved).count()).toBe(1);
    expect(await card(t, "Summary").getByText("Thrown away.").count()).toBe(0);
    // Editing again starts from the saved text, not from what was thrown away.
    await startEditing(t);
    expect(await field.inputValue()).toBe(saved);
    expect(puts(t)).toEqual([]);
  });
});

describe("translations", () => {
  it("a cached translation is asked once over choose, clear and choose again", async () => {
    const s = service();
    const t = await openDetail(s, {
      [`GET ${TRANSLATION("fr")}`]: () => ({
        body: { success: true, data: translationOf(s.recording, "fr") },
      }),
    });
    await expect.poll(() => heading(t).textContent(), { timeout: 60_000 }).toBe("Launch review");
    const summaryCard = card(t, "Summary");
    await chooseLanguage(t, "French");
    await expect.poll(() => summaryCard.getByText("[fr] Scope agreed").count()).toBe(1);
    expect(await chosenLanguage(t)).toContain("French");

    await clearLanguage(t);
    await expect.poll(() => summaryCard.getByText("Scope agreed", { exact: true }).count()).toBe(1);
    await chooseLanguage(t, "French");
    await expect.poll(() => summaryCard.getByText("[fr] Scope agreed").count()).toBe(1);
    expect(translationRequests(t, "fr")).toHaveLength(1);
  });

  it("a failed translation says so and drops the choice over the untranslated cards", async () => {
    const t = await openDetail(service(), {
      [`GET ${TRANSLATION("fr")}`]: () => ({
        status: 500,
        body: { success: false, message: "Translation down" },
      }),
    });
    await expect.poll(() => heading(t).textContent(), { timeout: 60_000 }).toBe("Launch review");
    await chooseLanguage(t, "French");
    await expect.poll(() => toast(t, "Failed to translate recording").count()).toBe(1);
    await expect.poll(() => chosenLanguage(t)).not.toContain("French");
    expect(await card(t, "Summary").getByText("Scope agreed", { exact: true }).count()).toBe(1);
  });

  it("no editing while a translation is shown, no translation while editing", async () => {
    const s = service();
    const t = await openDetail(s, {
      [`GET ${TRANSLATION("fr")}`]: () => ({
        body: { success: true, data: translationOf(s.recording, "fr") },
      }),
    });
    await expect.poll(() => heading(t).textContent(), { timeout: 60_000 }).toBe("Launch review");
    await chooseLanguage(t, "French");
    await expect.poll(() => card(t, "Summary").getByText("[fr] Scope agreed").count()).toBe(1);
    await t.page.getByRole("button", { name: "Edit", exact: true }).click();
    const edit = t.page.getByRole("menuitem", { name: /^Edit/ });
    await expect.poll(() => edit.getAttribute("aria-disabled")).toBe("true");
    expect(await edit.textContent()).toContain("Clear the translation before editing");
    await t.page.keyboard.press("Escape");

    await clearLanguage(t);
    await expect
      .poll(() => card(t, "Summary").getByText("Scope agreed", { exact: true }).count())
      .toBe(1);
    await startEditing(t);
    // A disabled control is no combobox any more: its field is what is switched off.
    const field = t.page.getByTestId("translate-select").locator("input").first();
    await expect.poll(() => field.isDisabled()).toBe(true);
    await expect.poll(() => t.page.getByRole("textbox", { name: "Meeting Title" }).count()).toBe(1);
  });
});

describe("deleting the recording", () => {
  it.each([
    { case: "a refusal shows one toast and stays", status: 500 },
    { case: "a deletion returns to the dashboard", status: 200 },
  ])("$case", async ({ status }) => {
    const t = await openDetail(service(), {
      [`DELETE ${RECORDING}`]: () =>
        status === 200
          ? { body: { success: true, data: {} } }
          : { status, body: { success: false, message: "Storage unavailable" } },
    });
    await expect.poll(() => heading(t).textContent(), { timeout: 60_000 }).toBe("Launch review");
    await t.page.getByRole("button", { name: "Delete recording" }).click();
    const dialog = t.page.getByRole("dialog", { name: "Delete Launch review" });
    await dialog.getByRole("button", { name: "Delete" }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    if (status === 200) {
      await expect.poll(() => new URL(t.page.url()).pathname).toBe("/dashboard");
      await expect.poll(() => toast(t, "Recording deleted successfully").count()).toBe(1);
    } else {
      await expect.poll(() => toast(t, "Failed to delete recording").count()).toBe(1);
      // Given a moment for a second toast to come, none does.
      await t.page.waitForTimeout(500);
      expect(await toast(t, "Failed to delete recording").count()).toBe(1);
      expect(await toast(t, "Storage unavailable").count()).toBe(1);
      expect(new URL(t.page.url()).pathname).toBe("/recordings/key_1");
    }
    expect(t.api.filter((r) => r.method === "DELETE").map((r) => r.path)).toEqual([RECORDING]);
  });
});

describe("hidden sections", () => {
  const editMenu = async (t: TestPage, item: string) => {
    await t.page.getByRole("button", { name: "Edit", exact: true }).click();
    await t.page.getByRole("menuitem", { name: item }).click();
  };
  const hide = (t: TestPage, title: string) =>
    card(t, title).getByRole("button", { name: "Delete section" }).click();

  it("survive a reload; Cancel restores the entry's set; the restore list brings one back", async () => {
    const t = await openDetail(service());
    await expect.poll(() => card(t, "Video").count(), { timeout: 60_000 }).toBe(1);
    await editMenu(t, "Delete Sections");
    await hide(t, "Video");
    await t.page.getByRole("button", { name: "Confirm section deletions" }).click();
    await expect.poll(() => card(t, "Video").count()).toBe(0);

    await t.page.reload();
    await expect.poll(() => card(t, "Summary").count(), { timeout: 60_000 }).toBe(1);
    expect(await card(t, "Video").count()).toBe(0);

    // Hiding another and cancelling brings that one back, not the one hidden before.
    await editMenu(t, "Delete Sections");
    await hide(t, "Conclusions");
    await expect.poll(() => card(t, "Conclusions").count()).toBe(0);
    await t.page.getByRole("button", { name: "Cancel section deletions" }).click();
    await expect.poll(() => card(t, "Conclusions").count()).toBe(1);
    expect(await card(t, "Video").count()).toBe(0);

    await t.page.getByRole("button", { name: "Add Sections" }).click();
    await t.page.getByRole("menuitem", { name: "Video" }).click();
    await expect.poll(() => card(t, "Video").count()).toBe(1);
    expect(await t.page.getByRole("button", { name: "Add Sections" }).count()).toBe(0);
    await t.page.reload();
    await expect.poll(() => card(t, "Video").count(), { timeout: 60_000 }).toBe(1);
  });
});

describe("a card's own editing", () => {
  it("a save that answers 500 keeps the card in editing with its text", async () => {
    const s = service();
    s.putStatus = [500];
    const t = await openDetail(s);
    const summaryCard = card(t, "Summary");
    await expect.poll(() => summaryCard.count(), { timeout: 60_000 }).toBe(1);
    await summaryCard.getByRole("button", { name: "Edit this section" }).click();
    const description = summaryCard.getByRole("textbox", { name: "Summary" });
    await description.fill("Rewritten by hand.");
    await summaryCard.getByRole("button", { name: "Save changes" }).click();
    await expect.poll(() => puts(t).length).toBe(1);
    await t.page.waitForTimeout(500);
    expect(await description.inputValue()).toBe("Rewritten by hand.");
    expect(puts(t)[0]).toMatchObject({ description: "Rewritten by hand." });

    // The next try goes through and the card shows its text.
    // (The field's own text is its value too, so the card is read once the field is gone.)
    await summaryCard.getByRole("button", { name: "Save changes" }).click();
    await expect.poll(() => description.count()).toBe(0);
    expect(await summaryCard.getByText("Rewritten by hand.").count()).toBe(1);
    expect(puts(t)).toHaveLength(2);
  });
});

describe("unsaved edits", () => {
  it("leaving the page asks first, and Close edit asks too", async () => {
    const t = await openDetail(service());
    await expect.poll(() => heading(t).textContent(), { timeout: 60_000 }).toBe("Launch review");
    await startEditing(t);
    await t.page.getByRole("textbox", { name: "Meeting Title" }).fill("Half typed");
    const ask = t.page.getByRole("dialog", { name: "Discard unsaved changes?" });

    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    await expect.poll(() => ask.count()).toBe(1);
    await ask.getByRole("button", { name: "Keep editing" }).click();
    await expect.poll(() => ask.count()).toBe(0);
    expect(new URL(t.page.url()).pathname).toBe("/recordings/key_1");
    expect(await t.page.getByRole("textbox", { name: "Meeting Title" }).inputValue()).toBe(
      "Half typed",
    );

    await t.page.getByRole("button", { name: "Close edit" }).click();
    await expect.poll(() => ask.count()).toBe(1);
    await ask.getByRole("button", { name: "Discard" }).click();
    await expect.poll(() => heading(t).textContent()).toBe("Launch review");
    // Nothing left to lose: the page goes without asking.
    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    await expect.poll(() => new URL(t.page.url()).pathname).toBe("/dashboard");
    expect(puts(t)).toEqual([]);
  });
});

describe("the participants editor", () => {
  it("holds Save back while two names match, and saves the names", async () => {
    const t = await openDetail(service());
    await expect.poll(() => heading(t).textContent(), { timeout: 60_000 }).toBe("Launch review");
    await t.page.getByRole("button", { name: "Edit participants" }).click();
    const editor = t.page.getByRole("group", { name: "Edit participants" });
    const fields = editor.getByRole("textbox", { name: "Participant name" });
    const save = editor.getByRole("button", { name: "Save" });
    await fields.nth(1).fill("  ann ");
    await expect.poll(() => editor.getByText("Duplicate participant name").count()).toBe(2);
    expect(await save.isDisabled()).toBe(true);
    // Changing the other field of the pair clears both errors.
    await fields.nth(0).fill("Anna");
    await expect.poll(() => editor.getByText("Duplicate participant name").count()).toBe(0);
    expect(await save.isDisabled()).toBe(false);
    await save.click();
    await expect.poll(() => puts(t)).toEqual([{ participants: ["Anna", "ann"] }]);
  });
});

describe("the card layout", () => {
  const columnCards = (t: TestPage, column: "left" | "right") =>
    t.page
      .getByTestId(`column-${column}`)
      .locator("[data-card-id]")
      .evaluateAll((cards) => cards.map((c) => c.getAttribute("data-card-id")));

  it("a drag swaps two cards' places and columns", async () => {
    const t = await openDetail(service());
    await expect.poll(() => card(t, "Video").count(), { timeout: 60_000 }).toBe(1);
    const left = await columnCards(t, "left");
    const right = await columnCards(t, "right");
    expect(left[0]).toBe("action-items");
    expect(right).toContain("video");
    await card(t, "Video").dragTo(card(t, "Action items"));
    await expect
      .poll(() => columnCards(t, "left"))
      .toEqual(left.map((id) => (id === "action-items" ? "video" : id)));
    expect(await columnCards(t, "right")).toEqual(
      right.map((id) => (id === "video" ? "action-items" : id)),
    );
  });
});

describe("a long transcript", () => {
  const ROWS = 300;
  const long = () =>
    service({
      structuredTranscription: {
        segments: Array.from({ length: ROWS }, (_, i) => ({
          speaker: i % 2 ? "Ben" : "Ann",
          transcription: `Row ${i + 1} of the long meeting.`,
        })),
      },
    });

  it("shows the rows a scroll reaches, either way, and edits and saves a row far down", async () => {
    const t = await openDetail(long());
    const transcript = card(t, "Transcript");
    const list = transcript.getByRole("list");
    await expect.poll(() => transcript.getByText("Row 1 of the long").count()).toBe(1);

    // The last row, out of sight at first, is drawn once the card scrolls to it, and the first
    // one is back after scrolling up again.
    const scrollTo = (where: "top" | "bottom") =>
      list.evaluate((box, to) => {
        box.scrollTop = to === "top" ? 0 : box.scrollHeight;
      }, where);
    await expect
      .poll(async () => {
        await scrollTo("bottom");
        return transcript.getByText(`Row ${ROWS} of the long`).isVisible();
      })
      .toBe(true);
    await expect
      .poll(async () => {
        await scrollTo("top");
        return transcript.getByText("Row 1 of the long").isVisible();
      })
      .toBe(true);

    // Editing offers every row's fields, and a change far down is saved with the rest intact.
    await transcript.getByRole("button", { name: "Edit this section" }).click();
    const last = transcript.getByRole("textbox", { name: `${ROWS}. Ben` });
    await expect.poll(() => transcript.getByRole("textbox").count()).toBe(2 * ROWS);
    await last.fill("Rewritten far down.");
    await transcript.getByRole("button", { name: "Save changes" }).click();
    await expect.poll(() => puts(t).length).toBe(1);
    const saved = (puts(t)[0] as Recording).structuredTranscription!.segments!;
    expect(saved).toHaveLength(ROWS);
    expect(saved[ROWS - 1]!.transcription).toBe("Rewritten far down.");
    expect(saved[0]!.transcription).toBe("Row 1 of the long meeting.");
    await expect
      .poll(async () => {
        await scrollTo("bottom");
        return transcript.getByText("Rewritten far down.").isVisible();
      })
      .toBe(true);
  });
});

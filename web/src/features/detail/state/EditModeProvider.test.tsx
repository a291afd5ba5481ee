import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, configure, renderHook, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../../components/ui/toast";
import { config } from "../../../lib/settings";
import { recordingDeletedSectionsKey } from "../../../lib/storageKeys";
import { stubFetchPerTest } from "../../../test/fetchStub";
import type { Recording } from "../types";
import { useEditMode } from "./editModeContext";
import { EditModeProvider } from "./EditModeProvider";

const events = vi.hoisted((): unknown[][] => []);
vi.mock("../../../lib/analytics", () => ({
  trackEvent: (...args: unknown[]) => events.push(args),
}));

const fetchMock = stubFetchPerTest();
// A loaded machine may take its time; nothing here is a measure of speed.
configure({ asyncUtilTimeout: 60_000 });

const chapters = [{ id: "c1", title: "Opening", content: "Hello", timeRange: "" }];
const recording: Recording = {
  id: "r1",
  key: "k1",
  name: "Weekly",
  participants: ["Ann"],
  file: [],
  summaryData: { keyPoints: ["Scope"], conclusions: "Go" },
  chapters,
};

interface Sent {
  method: string;
  path: string;
  body: unknown;
  headers: Headers;
}

/** Answers each request with `reply`; returns what was sent, in order. */
function serve(reply: (method: string, path: string) => Response): Sent[] {
  const sent: Sent[] = [];
  fetchMock().mockImplementation(async (input, init) => {
    const url = String(input);
    const path = url.slice(config().SUMMARY_API_BASE_URL.length);
    const method = init?.method ?? "GET";
    const body = typeof init?.body === "string" ? (JSON.parse(init.body) as unknown) : undefined;
    sent.push({ method, path, body, headers: new Headers(init?.headers) });
    return reply(method, path);
  });
  return sent;
}

const json = (body: unknown, status = 200) => new Response(JSON.stringify(body), { status });

/** The hook under a provider of `shown.record`; set it and rerender to show another recording. */
function setUp(record: Recording = recording) {
  events.length = 0;
  const client = new QueryClient();
  const shown = { record };
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <ToastProvider>
        <EditModeProvider recordingData={shown.record}>{children}</EditModeProvider>
      </ToastProvider>
    </QueryClientProvider>
  );
  return { ...renderHook(() => useEditMode(), { wrapper }), shown };
}

describe("useEditMode", () => {
  it("refuses to work outside its provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useEditMode())).toThrowError(
      "useEditMode must be used within an EditModeProvider",
    );
  });
});

describe("the screen-wide save", () => {
  // The chapters card reports what it shows, and again when editing begins.
  const chaptersReport = { chapters: [{ id: "c1", title: "Opening", content: "Hello" }] };

  it.each([
    { name: "after a report while viewing", initial: false, viewing: true },
    { name: "after a report marked as the card's content", initial: true, viewing: false },
  ])("a title-only edit sends the name alone, $name", async ({ initial, viewing }) => {
    const sent = serve(() => json({ data: {} }));
    const { result } = setUp();
    if (viewing) act(() => result.current.onUpdateRecordingDataState(chaptersReport));
    act(() => result.current.onOpenEditingRecordingData());
    expect(result.current.editRecordingData).toEqual({ name: "Weekly" });
    act(() => result.current.onUpdateRecordingDataState(chaptersReport, { initial }));
    expect(result.current.hasUnsavedEdits).toBe(false);
    act(() => result.current.onUpdateRecordingDataState({ name: "Renamed" }));
    expect(result.current.hasUnsavedEdits).toBe(true);
    await act(() => result.current.onSaveRecordingDataState());
    expect(sent.map(({ method, path, body }) => ({ method, path, body }))).toEqual([
      { method: "PUT", path: "/recordings/r1", body: { name: "Renamed" } },
    ]);
    expect(events).toEqual([["summary_edited", { sections: ["name"], section_count: 1 }]]);
    expect(result.current.isEditMode).toBe(false);
    expect(result.current.editRecordingData).toEqual({});
    expect(await screen.findByText("Recording updated successfully")).toBeInTheDocument();
  });

  it("sends changed conclusions with the key points the recording has", async () => {
    const sent = serve(() => json({ data: {} }));
    const { result } = setUp();
    act(() => result.current.onUpdateRecordingDataState({ summaryData: { conclusions: "Go" } }));
    act(() => result.current.onOpenEditingRecordingData());
    act(() => result.current.onUpdateRecordingDataState({ summaryData: { conclusions: "Stop" } }));
    await act(() => result.current.onSaveRecordingDataState());
    expect(sent[0]?.body).toEqual({ summaryData: { keyPoints: ["Scope"], conclusions: "Stop" } });
    expect(events).toEqual([["summary_edited", { sections: ["summaryData"], section_count: 1 }]]);
  });

  it("sends nothing when nothing changed, and leaves editing", async () => {
    const sent = serve(() => json({}));
    const { result } = setUp();
    act(() => result.current.onOpenEditingRecordingData());
    act(() => result.current.onUpdateRecordingDataState({ name: "Other" }));
    act(() => result.current.onUpdateRecordingDataState({ name: "Weekly" }));
    expect(result.current.hasUnsavedEdits).toBe(false);
    await act(() => result.current.onSaveRecordingDataState());
    expect(sent).toEqual([]);
    expect(events).toEqual([]);
    expect(result.current.isEditMode).toBe(false);
  });

  it("stays in editing with every edit kept when the update fails", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    serve(() => json({ message: "Busy" }, 500));
    const { result } = setUp();
    act(() => result.current.onOpenEditingRecordingData());
    act(() => result.current.onUpdateRecordingDataState({ name: "Renamed" }));
    await act(() => result.current.onSaveRecordingDataState());
    expect(result.current.isEditMode).toBe(true);
    expect(result.current.editRecordingData).toEqual({ name: "Renamed" });
    expect(result.current.hasUnsavedEdits).toBe(true);
    expect(events).toEqual([]);
    expect(await screen.findByText("Busy")).toBeInTheDocument();
  });

  it("gives the cards new inputs when editing ends without a save", () => {
    const { result } = setUp();
    const before = result.current.sectionContent;
    const session = result.current.editSession;
    act(() => result.current.onOpenEditingRecordingData());
    act(() => result.current.onUpdateRecordingDataState({ description: "typed" }));
    act(() => result.current.onCloseEditingRecordingData());
    expect(result.current.isEditMode).toBe(false);
    expect(result.current.editRecordingData).toEqual({});
    expect(result.current.sectionContent).not.toBe(before);
    expect(result.current.sectionContent).toEqual(before);
    expect(result.current.editSession).not.toBe(session);
  });
});

describe("the translation shown", () => {
  const fr = { label: "French", value: "fr" };
  const de = { label: "German", value: "de" };
  const translation = (code: string) =>
    json({ data: { description: `[${code}] notes`, summaryContent: `<p>[${code}]</p>` } });

  it("asks once per language: choosing, clearing and choosing again sends one request", async () => {
    const sent = serve((_m, path) => translation(path.endsWith("/fr") ? "fr" : "de"));
    const { result } = setUp();
    act(() => result.current.handleChangeLanguage(fr));
    await waitFor(() => expect(result.current.translatedContent).not.toBeNull());
    expect(result.current.translatedContent).toMatchObject({
      description: "[fr] notes",
      summaryContent: "[fr]",
    });
    expect(result.current.sectionContent.summaryData.description).toBe("[fr] notes");
    act(() => result.current.handleChangeLanguage(null));
    expect(result.current.translatedContent).toBeNull();
    expect(result.current.sectionContent.summaryData.description).toBeUndefined();
    act(() => result.current.handleChangeLanguage(fr));
    expect(result.current.translatedContent).toMatchObject({ description: "[fr] notes" });
    expect(sent.map((s) => s.path)).toEqual(["/public/recording-translation/k1/fr"]);
    const headers = sent[0]?.headers;
    expect(headers?.get("Authorization")).toBeNull();
    expect(headers?.get("verify-secret-key")).toBe(config().API_VERIFY_SECRET_KEY);
    expect(headers?.get("Content-Type")).toBe("application/json");
  });

  it.each([
    { name: "with nothing shown before, the choice is cleared", first: null, back: null },
    { name: "with a translation shown, the choice returns to it", first: fr, back: fr },
  ])("a failed translation resets the choice: $name", async ({ first, back }) => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    serve((_m, path) =>
      path.endsWith("/de") ? json({ message: "Not supported" }, 400) : translation("fr"),
    );
    const { result } = setUp();
    if (first) {
      act(() => result.current.handleChangeLanguage(first));
      await waitFor(() => expect(result.current.translatedContent).not.toBeNull());
    }
    const shown = result.current.translatedContent;
    act(() => result.current.handleChangeLanguage(de));
    expect(result.current.translatedLanguage).toEqual(de);
    await waitFor(() => expect(result.current.isTranslating).toBe(false));
    await waitFor(() => expect(result.current.translatedLanguage).toEqual(back));
    expect(result.current.translatedContent).toBe(shown);
    expect(await screen.findByText("Failed to translate recording")).toBeInTheDocument();
    expect(screen.getByText("Not supported")).toBeInTheDocument();
    expect(logged).toHaveBeenCalledWith("Error translating recording:", expect.any(Error));
  });

  it("allows no editing while a translation is shown, and no translation while editing", async () => {
    const sent = serve(() => translation("fr"));
    const { result } = setUp();
    act(() => result.current.handleChangeLanguage(fr));
    expect(result.current.editLockedByTranslation).toBe(true);
    await waitFor(() => expect(result.current.translatedContent).not.toBeNull());
    act(() => result.current.onOpenEditingRecordingData());
    expect(result.current.isEditMode).toBe(false);
    act(() => result.current.handleChangeLanguage(null));
    expect(result.current.editLockedByTranslation).toBe(false);
    act(() => result.current.onOpenEditingRecordingData());
    expect(result.current.isEditMode).toBe(true);
    expect(result.current.translationLockedByEditing).toBe(true);
    act(() => result.current.handleChangeLanguage(de));
    expect(result.current.translatedLanguage).toBeNull();
    expect(result.current.translatedContent).toBeNull();
    expect(sent).toHaveLength(1);
  });
});

describe("hidden sections", () => {
  const key = recordingDeletedSectionsKey("r1");
  const stored = () => window.localStorage.getItem(key);

  it("starts from the stored list and stores each change", () => {
    window.localStorage.setItem(key, '["video"]');
    const { result } = setUp();
    expect(result.current.deletedSections).toEqual(["video"]);
    act(() => result.current.onToggleSectionDeleted("transcript"));
    expect(stored()).toBe('["video","transcript"]');
    act(() => result.current.onToggleSectionDeleted("video"));
    act(() => result.current.onToggleSectionDeleted("transcript"));
    expect(result.current.deletedSections).toEqual([]);
    expect(stored()).toBeNull();
  });

  it("cancelling hiding mode returns to the sections hidden when it began", () => {
    window.localStorage.setItem(key, '["video"]');
    const { result } = setUp();
    act(() => result.current.onOpenDeleteRecordingData());
    act(() => result.current.onToggleSectionDeleted("transcript"));
    act(() => result.current.onToggleSectionDeleted("video"));
    expect(result.current.deletedSections).toEqual(["transcript"]);
    act(() => result.current.onCancelDeleteMode());
    expect(result.current.isDeleteMode).toBe(false);
    expect(result.current.deletedSections).toEqual(["video"]);
    expect(stored()).toBe('["video"]');
  });

  it("confirming keeps them; the restore list shows one again; restoring all shows every one", () => {
    const { result } = setUp();
    act(() => result.current.onToggleDropdownEditOptions());
    act(() => result.current.onOpenDeleteRecordingData());
    expect(result.current.showDropdownEditOptions).toBe(false);
    for (const id of ["actionItems", "segments", "conclusions"] as const) {
      act(() => result.current.onToggleSectionDeleted(id));
    }
    act(() => result.current.onConfirmDeleteSections());
    expect(result.current.isDeleteMode).toBe(false);
    expect(stored()).toBe('["actionItems","segments","conclusions"]');
    act(() => result.current.onRestoreSection("segments"));
    expect(result.current.deletedSections).toEqual(["actionItems", "conclusions"]);
    act(() => result.current.onOpenDeleteRecordingData());
    act(() => result.current.onRestoreAllSections());
    expect(result.current.isDeleteMode).toBe(false);
    expect(result.current.deletedSections).toEqual([]);
    expect(stored()).toBeNull();
  });

  it("follows the recording shown, and keeps the modes over a refetch of the same one", () => {
    window.localStorage.setItem(key, '["video"]');
    window.localStorage.setItem(recordingDeletedSectionsKey("r2"), '["conclusions"]');
    const { result, rerender, shown } = setUp();
    act(() => result.current.onOpenEditingRecordingData());
    shown.record = { ...recording, name: "Weekly (refetched)" };
    rerender();
    expect(result.current.isEditMode).toBe(true);
    expect(result.current.deletedSections).toEqual(["video"]);
    shown.record = { ...recording, id: "r2", key: "k2" };
    rerender();
    expect(result.current.deletedSections).toEqual(["conclusions"]);
  });
});

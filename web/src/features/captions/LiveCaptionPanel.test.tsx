import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { CATALOGUES, SUPPORTED_LANGUAGES } from "../../i18n";
import { captionRecord } from "../../test/captionRecords";
import { changeLanguageForTest } from "../../test/i18nTest";
import { CAPTIONS_UNAVAILABLE } from "./captionTap";
import {
  CAPTION_ENDED_AFTER_MS,
  CAPTION_SEEN_KEYS_MAX,
  LiveCaptionPanel,
} from "./LiveCaptionPanel";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function send(name: string, detail: unknown) {
  act(() => {
    window.dispatchEvent(new CustomEvent(name, { detail }));
  });
}
const elapse = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const partial = (text: string, timestamp = 1) =>
  send("caption-partial", captionRecord(text, false, timestamp));
const final = (text: string, timestamp = 1) =>
  send("caption-final", captionRecord(text, true, timestamp));
const status = (value: string, message?: string) =>
  send("caption-status", message === undefined ? { status: value } : { status: value, message });

function panel(isActive = true) {
  const view = render(
    <ToastProvider>
      <LiveCaptionPanel isActive={isActive} />
    </ToastProvider>,
  );
  return {
    rerender: (active: boolean) =>
      view.rerender(
        <ToastProvider>
          <LiveCaptionPanel isActive={active} />
        </ToastProvider>,
      ),
  };
}

const lines = () => screen.queryAllByTestId("caption-line").map((line) => line.textContent);
const placeholder = () => screen.queryByTestId("caption-placeholder")?.textContent ?? null;
const headerStatus = () => screen.queryByTestId("panel-status")?.textContent ?? null;
const dot = () => screen.getByTestId("live-caption-panel").querySelector("header span")!;

describe("live caption lines", () => {
  it("shows partials as one growing line, replaced by the final", () => {
    panel();
    partial("hello");
    partial("hello there");
    expect(screen.getByTestId("caption-partial")).toHaveTextContent("hello there");
    expect(screen.getByTestId("caption-cursor")).toBeInTheDocument();
    final("Hello there.");
    expect(lines()).toEqual(["Hello there."]);
    expect(screen.queryByTestId("caption-partial")).toBeNull();
  });

  it("drops a final seen before (same time and text), keeps the same words said later", () => {
    panel();
    final("Yes.", 100);
    final("Yes.", 100);
    final("Yes.", 200);
    expect(lines()).toEqual(["Yes.", "Yes."]);
  });

  it("forgets the finals it remembers once they grow past the limit", () => {
    panel();
    for (let i = 1; i <= CAPTION_SEEN_KEYS_MAX; i += 1) final(`line ${i}`, i);
    final("line 1", 1);
    expect(lines()).toHaveLength(CAPTION_SEEN_KEYS_MAX);
    // The next new one empties the memory and is its only key.
    final("line 101", 101);
    final("line 101", 101);
    final("line 1", 1);
    expect(lines()).toHaveLength(CAPTION_SEEN_KEYS_MAX + 2);
    expect(lines().slice(-2)).toEqual(["line 101", "line 1"]);
  });

  it("forgets everything when it goes inactive", () => {
    const view = panel();
    final("kept while active");
    view.rerender(false);
    expect(screen.queryByTestId("live-caption-panel")).toBeNull();
    view.rerender(true);
    expect(lines()).toEqual([]);
    expect(placeholder()).toBe("Listening for audio…");
    // The same final again is new to the fresh panel.
    final("kept while active");
    expect(lines()).toEqual(["kept while active"]);
  });
});

describe("live caption status", () => {
  it.each([
    {
      statuses: [],
      dotClass: "bg-red-600 animate-pulse",
      header: null,
      text: "Listening for audio…",
    },
    {
      statuses: ["connecting"],
      dotClass: "bg-red-600 animate-pulse",
      header: null,
      text: "Connecting to caption service…",
    },
    {
      statuses: ["connecting", "connected"],
      dotClass: "bg-green-500",
      header: null,
      text: "Listening for audio…",
    },
    {
      statuses: ["connected", "reconnecting"],
      dotClass: "bg-yellow-400 animate-pulse",
      header: "Reconnecting…",
      text: "Connecting to caption service…",
    },
    {
      statuses: ["reconnecting", "connected"],
      dotClass: "bg-green-500",
      header: null,
      text: "Listening for audio…",
    },
    {
      statuses: ["error"],
      dotClass: "bg-red-600",
      header: "Captions unavailable",
      text: "Captions unavailable",
    },
  ])("after $statuses", ({ statuses, dotClass, header, text }) => {
    panel();
    for (const value of statuses) status(value);
    expect(dot().className).toContain(dotClass);
    if (!dotClass.includes("animate-pulse")) expect(dot().className).not.toContain("animate-pulse");
    expect(headerStatus()).toBe(header);
    expect(placeholder()).toBe(text);
  });

  it("an error shows its message in the panel and in a toast", () => {
    panel();
    status("error", "Gladia session creation failed: 401");
    expect(headerStatus()).toBe("Gladia session creation failed: 401");
    expect(placeholder()).toBe("Gladia session creation failed: 401");
    expect(screen.getByText("Live Caption Error")).toBeInTheDocument();
    expect(screen.getAllByText("Gladia session creation failed: 401")).toHaveLength(3);
  });

  it.each(SUPPORTED_LANGUAGES)(
    "%s: the tap's own failure reads in the interface's language everywhere it shows",
    async (code) => {
      await changeLanguageForTest(code, async () => {
        panel();
        send("caption-status", { status: "error", key: CAPTIONS_UNAVAILABLE });
        const words = CATALOGUES[code].caption_unavailable;
        expect(headerStatus()).toBe(words);
        expect(placeholder()).toBe(words);
        // The header, the placeholder and the toast.
        expect(screen.getAllByText(words)).toHaveLength(3);
        expect(screen.getByText(CATALOGUES[code].toast_caption_error_title)).toBeInTheDocument();
      });
    },
  );

  it("an error without a message toasts the fallback", () => {
    panel();
    status("error");
    expect(screen.getByText("Live Caption Error")).toBeInTheDocument();
    expect(screen.getByText("Failed to connect to caption service")).toBeInTheDocument();
  });
});

describe("a stopped session", () => {
  it("keeps the lines over a restart, which opens the next session at once", () => {
    panel();
    status("connected");
    final("Before the new language.");
    partial("half a sent");
    status("stopped");
    status("connecting");
    elapse(CAPTION_ENDED_AFTER_MS * 2);
    status("connected");
    expect(lines()).toEqual(["Before the new language."]);
    expect(screen.getByTestId("caption-partial")).toHaveTextContent("half a sent");
    // Never said that captions ended.
    expect(headerStatus()).toBeNull();
    final("After it.", 2);
    expect(lines()).toEqual(["Before the new language.", "After it."]);
  });

  it("says that captions ended when no new session follows (the session cap)", () => {
    panel();
    status("connected");
    final("The last words.");
    partial("cut off");
    status("stopped");
    elapse(CAPTION_ENDED_AFTER_MS - 1);
    expect(headerStatus()).toBeNull();
    elapse(1);
    expect(headerStatus()).toBe("Live captions ended");
    expect(lines()).toEqual(["The last words."]);
    expect(screen.getByTestId("caption-partial")).toHaveTextContent("cut off");
    expect(screen.queryByTestId("caption-cursor")).toBeNull();
  });

  it("with nothing heard, the panel says that captions ended, not that it listens", () => {
    panel();
    status("connected");
    status("stopped");
    elapse(CAPTION_ENDED_AFTER_MS);
    expect(placeholder()).toBe("Live captions ended");
    // A session opened again later is awaited as usual.
    status("connecting");
    expect(placeholder()).toBe("Connecting to caption service…");
    expect(headerStatus()).toBeNull();
  });
});

describe("following the newest line", () => {
  it("scrolls the lines to their end on every change", () => {
    // jsdom lays nothing out: the list's height is what this says.
    let height = 0;
    vi.spyOn(HTMLElement.prototype, "scrollHeight", "get").mockImplementation(() => height);
    panel();
    const list = screen.getByRole("log");
    height = 120;
    final("First.");
    expect(list.scrollTop).toBe(120);
    height = 180;
    partial("and then");
    expect(list.scrollTop).toBe(180);
  });
});

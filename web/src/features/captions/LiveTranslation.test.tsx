import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { translationRecord } from "../../test/captionRecords";
import {
  LiveTranslation,
  TRANSLATION_PANEL_MAX_LINES,
  TRANSLATION_PARTIAL_MIN_GAP_MS,
} from "./LiveTranslation";

const restart = vi.hoisted(() => vi.fn<() => Promise<void>>());
vi.mock("./captionTap", async (original) => ({
  ...(await original<object>()),
  restartCaptionTapIfRunning: restart,
}));

beforeEach(() => {
  restart.mockReset();
  restart.mockResolvedValue(undefined);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

interface HarnessProps {
  initialTarget?: string | null;
  captionsRunning?: boolean;
  onSet?: (code: string | null) => void;
}

/** The panel with the target held as the recording provider holds it. */
function Harness({ initialTarget = null, captionsRunning = true, onSet }: HarnessProps) {
  const [target, setTarget] = useState<string | null>(initialTarget);
  return (
    <ToastProvider>
      <LiveTranslation
        isActive
        targetLanguage={target}
        liveTranslationEnabled={target !== null}
        setTargetTranslationLanguage={(code) => {
          onSet?.(code);
          setTarget(code);
        }}
        captionsRunning={captionsRunning}
      />
      <button type="button" onClick={() => setTarget("de")}>
        German from elsewhere
      </button>
    </ToastProvider>
  );
}

function segment(text: string, original: string, isFinal: boolean) {
  act(() => {
    window.dispatchEvent(
      new CustomEvent(isFinal ? "translation-final" : "translation-partial", {
        detail: translationRecord(text, original, isFinal),
      }),
    );
  });
}

const lines = () => screen.queryAllByTestId("translation-line").map((line) => line.textContent);
const cursorShown = () => screen.queryByTestId("caption-cursor") !== null;

describe("translation lines", () => {
  beforeEach(() => {
    vi.useFakeTimers({ now: 1_000_000 });
  });
  const later = (ms = TRANSLATION_PARTIAL_MIN_GAP_MS) => vi.advanceTimersByTime(ms);

  it("word-by-word partials then the final make one line; a second final drops", () => {
    render(<Harness initialTarget="fr" />);
    expect(screen.getByTestId("translation-placeholder")).toHaveTextContent(
      "Waiting for captions to translate...",
    );
    const words = ["Good", "Good morning", "Good morning every", "Good morning everyone"];
    const french = ["Bon", "Bonjour", "Bonjour à", "Bonjour à tous"];
    words.forEach((original, i) => {
      segment(french[i]!, original, false);
      later();
    });
    expect(lines()).toEqual(["Bonjour à tous"]);
    expect(cursorShown()).toBe(true);
    segment("Bonjour à tous.", "Good morning everyone.", true);
    expect(lines()).toEqual(["Bonjour à tous."]);
    expect(cursorShown()).toBe(false);
    segment("Bonjour à tous !", "good morning everyone", true);
    expect(lines()).toEqual(["Bonjour à tous."]);
    // The final closed the line: the next sentence starts its own.
    later();
    segment("Commençons", "Let us begin", false);
    expect(lines()).toEqual(["Bonjour à tous.", "Commençons"]);
  });

  it("drops a partial that comes sooner than the gap after the last one taken", () => {
    render(<Harness initialTarget="fr" />);
    segment("Un", "One", false);
    later(TRANSLATION_PARTIAL_MIN_GAP_MS - 1);
    segment("Un deux", "One two", false);
    expect(lines()).toEqual(["Un"]);
    later(1);
    segment("Un deux trois", "One two three", false);
    expect(lines()).toEqual(["Un deux trois"]);
    // A final is never held back.
    segment("Un deux trois quatre.", "One two three four", true);
    expect(lines()).toEqual(["Un deux trois quatre."]);
  });

  it("puts a text's line breaks on one line and drops a blank one", () => {
    render(<Harness initialTarget="fr" />);
    segment("Première\r\nligne\nsuite", "First line", true);
    segment("  \n ", "Nothing", true);
    expect(lines()).toEqual(["Première ligne suite"]);
  });

  it(`keeps the newest ${TRANSLATION_PANEL_MAX_LINES} lines`, () => {
    render(<Harness initialTarget="fr" />);
    for (let i = 1; i <= TRANSLATION_PANEL_MAX_LINES + 5; i += 1)
      segment(`Phrase ${i}`, `Sentence number ${i} alone`, true);
    const shown = lines();
    expect(shown).toHaveLength(TRANSLATION_PANEL_MAX_LINES);
    expect(shown[0]).toBe("Phrase 6");
    expect(shown.at(-1)).toBe(`Phrase ${TRANSLATION_PANEL_MAX_LINES + 5}`);
  });

  it("starts afresh when the target moves away from a language, not when one is first set", async () => {
    render(<Harness initialTarget={null} />);
    segment("Hallo", "Hello", true);
    fireEvent.click(screen.getByRole("button", { name: "German from elsewhere" }));
    expect(lines()).toEqual(["Hallo"]);
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Clear translation language" }));
    });
    expect(lines()).toEqual([]);
    // Sentences taken before are new to the fresh lines.
    segment("Bonjour", "Hello", true);
    expect(lines()).toEqual(["Bonjour"]);
  });
});

describe("the target language chooser", () => {
  it("shows the placeholder, then the chosen language in the header, and restarts the session", async () => {
    const user = userEvent.setup();
    const onSet = vi.fn();
    render(<Harness onSet={onSet} />);
    expect(screen.getByRole("heading")).toHaveTextContent(/^Live Translation$/);
    expect(screen.getByText("Choose your language...")).toBeInTheDocument();
    const clear = screen.getByRole("button", { name: "Clear translation language" });
    expect(clear).toHaveAttribute("title", "Clear translation language");
    expect(clear).toBeDisabled();

    await user.type(screen.getByRole("combobox", { name: "Choose your language..." }), "tradi");
    await user.keyboard("{Enter}");
    expect(onSet).toHaveBeenLastCalledWith("zh-TW");
    expect(screen.getByRole("heading")).toHaveTextContent(
      "Live Translation (Chinese (Traditional))",
    );
    expect(restart).toHaveBeenCalledTimes(1);
    expect(clear).toBeEnabled();

    await user.click(clear);
    expect(onSet).toHaveBeenLastCalledWith(null);
    expect(restart).toHaveBeenCalledTimes(2);
    expect(screen.getByRole("heading")).toHaveTextContent(/^Live Translation$/);
  });

  it.each([
    {
      name: "no recording with captions runs",
      initialTarget: null,
      captionsRunning: false,
      pick: "Fren",
      restarts: 0,
    },
    {
      name: "the same language is picked again",
      initialTarget: "fr",
      captionsRunning: true,
      pick: "Fren",
      restarts: 0,
    },
    {
      name: "another language is picked",
      initialTarget: "fr",
      captionsRunning: true,
      pick: "Germ",
      restarts: 1,
    },
  ])(
    "restarts the session $restarts times when $name",
    async ({ initialTarget, captionsRunning, pick, restarts }) => {
      const user = userEvent.setup();
      render(<Harness initialTarget={initialTarget} captionsRunning={captionsRunning} />);
      await user.type(screen.getByRole("combobox", { name: "Choose your language..." }), pick);
      await user.keyboard("{Enter}");
      expect(restart).toHaveBeenCalledTimes(restarts);
    },
  );

  it("is disabled while a change runs, and a failed change says so", async () => {
    const user = userEvent.setup();
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    let fail: (reason: Error) => void = () => {};
    restart.mockImplementation(() => new Promise((_, reject) => (fail = reject)));
    render(<Harness initialTarget="fr" />);
    const chooser = screen.getByRole("combobox", { name: "Choose your language..." });
    await user.type(chooser, "Germ");
    await user.keyboard("{Enter}");
    expect(chooser).toBeDisabled();
    expect(screen.getByRole("button", { name: "Clear translation language" })).toBeDisabled();

    await act(async () => fail(new Error("tap gone")));
    expect(chooser).toBeEnabled();
    expect(screen.getByRole("button", { name: "Clear translation language" })).toBeEnabled();
    expect(screen.getByText("Translation Error")).toBeInTheDocument();
    expect(
      screen.getByText("Could not update live translation language. Please try again."),
    ).toBeInTheDocument();
    expect(error).toHaveBeenCalledWith(
      "LiveTranslation: Failed to update translation language",
      expect.any(Error),
    );
    // The choice stays as made.
    expect(screen.getByRole("heading")).toHaveTextContent("Live Translation (German)");
  });

  it("shows nothing while inactive", () => {
    render(
      <ToastProvider>
        <LiveTranslation
          isActive={false}
          targetLanguage="fr"
          liveTranslationEnabled
          setTargetTranslationLanguage={() => {}}
          captionsRunning
        />
      </ToastProvider>,
    );
    expect(screen.queryByTestId("live-translation-panel")).toBeNull();
  });
});

// The live translation of a running recording: the choice of the target language, and the
// translated sentences as the speech session sends them.
import { X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { SearchableSelect } from "../../components/ui/searchableSelect";
import { useToast } from "../../components/ui/toast";
import { restartCaptionTapIfRunning } from "./captionTap";
import type { TranslationSegment } from "./types";
import { CaptionCursor, PanelHeader, useScrolledToEnd } from "./panelParts";
import {
  languageDisplayName,
  normalizeLanguageCode,
  TRANSLATION_LANGUAGES,
} from "./translationLanguages";
import { placeTranslationSegment } from "./translationMerge";

export const TRANSLATION_PANEL_MAX_LINES = 200;
/** Partials closer together than this add nothing a reader can follow. */
export const TRANSLATION_PARTIAL_MIN_GAP_MS = 50;

const LANGUAGE_OPTIONS = TRANSLATION_LANGUAGES.map(({ code, name }) => ({
  value: code as string,
  label: name,
}));

interface Line {
  id: string;
  text: string;
}

function TranslationLines() {
  const { t } = useTranslation();
  const [view, setView] = useState<{ lines: Line[]; cursor: boolean }>({
    lines: [],
    cursor: false,
  });
  // Changed by the events alone, in the order they come.
  const model = useRef({
    lines: [] as Line[],
    openKey: "",
    taken: new Set<string>(),
    lastPartialAt: Number.NEGATIVE_INFINITY,
    next: 0,
  });
  const scroller = useScrolledToEnd([view]);

  useEffect(() => {
    const onSegment = (event: Event) => {
      const segment = (event as CustomEvent<TranslationSegment | null>).detail;
      if (!segment || typeof segment !== "object") return;
      const m = model.current;
      const final = segment.is_final === true;
      if (!final) {
        const now = Date.now();
        if (now - m.lastPartialAt < TRANSLATION_PARTIAL_MIN_GAP_MS) return;
        m.lastPartialAt = now;
      }
      const place = placeTranslationSegment(
        { ...segment, is_final: final },
        m.openKey,
        m.taken,
        m.lines.length > 0,
      );
      if (!place) return;
      if (place.continues) {
        const last = m.lines[m.lines.length - 1]!;
        m.lines = [...m.lines.slice(0, -1), { id: last.id, text: place.text }];
      } else {
        m.next += 1;
        m.lines = [...m.lines, { id: `tr-${m.next}`, text: place.text }].slice(
          -TRANSLATION_PANEL_MAX_LINES,
        );
      }
      m.openKey = final ? "" : place.key;
      setView({ lines: m.lines, cursor: !final });
    };
    window.addEventListener("translation-partial", onSegment);
    window.addEventListener("translation-final", onSegment);
    return () => {
      window.removeEventListener("translation-partial", onSegment);
      window.removeEventListener("translation-final", onSegment);
    };
  }, []);

  return (
    <div
      ref={scroller}
      className="min-h-0 flex-1 space-y-1 overflow-y-auto px-3 py-2 text-sm"
      role="log"
      aria-live="polite"
    >
      {view.lines.length === 0 ? (
        <p className="text-neutral-500" data-testid="translation-placeholder">
          {t("translation_waiting")}
        </p>
      ) : (
        view.lines.map((line, index) => (
          <p key={line.id} data-testid="translation-line">
            {line.text}
            {view.cursor && index === view.lines.length - 1 ? <CaptionCursor /> : null}
          </p>
        ))
      )}
    </div>
  );
}

export interface LiveTranslationProps {
  isActive: boolean;
  targetLanguage: string | null;
  liveTranslationEnabled: boolean;
  setTargetTranslationLanguage: (code: string | null) => void;
  /** A recording with live captions runs: its speech session asks for the translation. */
  captionsRunning: boolean;
}

function ActiveTranslation({
  targetLanguage,
  liveTranslationEnabled,
  setTargetTranslationLanguage,
  captionsRunning,
}: Omit<LiveTranslationProps, "isActive">) {
  const { t } = useTranslation();
  const { addToast } = useToast();
  const [changing, setChanging] = useState(false);
  // The lines start afresh when the target moves away from a language: they are in that one.
  const [shownTarget, setShownTarget] = useState(targetLanguage);
  const [linesEpoch, setLinesEpoch] = useState(0);
  if (shownTarget !== targetLanguage) {
    setShownTarget(targetLanguage);
    if (shownTarget !== null) setLinesEpoch(linesEpoch + 1);
  }

  const change = async (code: string | null) => {
    const earlierTarget = targetLanguage;
    const earlierEnabled = liveTranslationEnabled;
    setChanging(true);
    try {
      setTargetTranslationLanguage(code);
      // As the preference reads it: a language turns translation on, none turns it off.
      const target = normalizeLanguageCode(code);
      if (captionsRunning && (target !== earlierTarget || earlierEnabled !== (target !== null)))
        await restartCaptionTapIfRunning();
    } catch (error) {
      console.error("LiveTranslation: Failed to update translation language", error);
      addToast({
        title: t("toast_translation_error_title"),
        description: t("toast_translation_error_description"),
        type: "error",
        duration: 5000,
      });
    } finally {
      setChanging(false);
    }
  };

  const title = targetLanguage
    ? `${t("translation_panel_title")} (${languageDisplayName(targetLanguage)})`
    : t("translation_panel_title");
  return (
    <section className="flex h-full flex-col" data-testid="live-translation-panel">
      <PanelHeader title={title}>
        <div className="mt-2 flex items-center gap-2">
          <SearchableSelect
            className="min-w-0 flex-1"
            aria-label={t("translation_choose_language")}
            options={LANGUAGE_OPTIONS}
            value={targetLanguage}
            placeholder={t("translation_choose_language")}
            clearable={false}
            // The panel sits in the lower half of the window.
            menuPlacement="auto"
            disabled={changing}
            loading={changing}
            onChange={(code) => void change(code)}
          />
          <Button
            variant="ghost"
            size="icon"
            title={t("translation_clear_language")}
            aria-label={t("translation_clear_language")}
            disabled={changing || !targetLanguage}
            onClick={() => void change(null)}
            data-testid="translation-clear"
          >
            <X className="h-4 w-4" aria-hidden />
          </Button>
        </div>
      </PanelHeader>
      <TranslationLines key={linesEpoch} />
    </section>
  );
}

/** Shows nothing while inactive; what it held is forgotten then. */
export function LiveTranslation({ isActive, ...props }: LiveTranslationProps) {
  return isActive ? <ActiveTranslation {...props} /> : null;
}

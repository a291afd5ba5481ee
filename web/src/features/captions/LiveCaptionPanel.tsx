// The live captions of a running recording, as the speech session hears them: the final lines,
// the sentence being heard, and how the session is doing.
import { useEffect, useEffectEvent, useReducer, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useToast } from "../../components/ui/toast";
import type { TranslationKey } from "../../i18n";
import { cn } from "../../lib/cn";
import type { CaptionStatusDetail } from "./captionTap";
import type { Caption } from "./types";
import { CaptionCursor, PanelHeader, useScrolledToEnd } from "./panelParts";

/** Finals remembered against a repeat; past this many the memory starts afresh. */
export const CAPTION_SEEN_KEYS_MAX = 100;
/**
 * A restart (a new translation language) stops its session and opens the next at once, so its
 * "stopped" is followed by "connecting" within moments; a "stopped" that stands this long ended
 * the captions for good (the session cap, or the recording stopping).
 */
export const CAPTION_ENDED_AFTER_MS = 2000;

const SESSION_STATUSES = new Set(["connecting", "connected", "reconnecting", "error", "stopped"]);

type PanelStatus = "idle" | "connecting" | "connected" | "reconnecting" | "error" | "ended";

/** The header's words: a catalogue text, or the service's own message. */
type StatusMessage = { key: TranslationKey } | { text: string } | null;

interface PanelState {
  lines: { id: number; text: string }[];
  partial: string;
  status: PanelStatus;
  message: StatusMessage;
}

type PanelAction =
  | { type: "partial"; text: string }
  | { type: "final"; text: string }
  | { type: "status"; status: string; message?: string; key?: TranslationKey }
  | { type: "ended" };

/**
 * The page's own failure comes as a catalogue key: shown in the user's language. A message is the
 * speech service's own and is shown as given.
 */
function errorMessage(message: string | undefined, key: TranslationKey | undefined): StatusMessage {
  if (key) return { key };
  return message ? { text: message } : { key: "caption_unavailable" };
}

const INITIAL: PanelState = { lines: [], partial: "", status: "idle", message: null };

function reduce(state: PanelState, action: PanelAction): PanelState {
  switch (action.type) {
    case "partial":
      return { ...state, partial: action.text };
    case "final":
      return {
        ...state,
        partial: "",
        lines: [...state.lines, { id: state.lines.length, text: action.text }],
      };
    case "status":
      switch (action.status) {
        case "error":
          return {
            ...state,
            status: "error",
            message: errorMessage(action.message, action.key),
          };
        case "reconnecting":
          return { ...state, status: "reconnecting", message: { key: "caption_reconnecting" } };
        case "connected":
          return { ...state, status: "connected", message: null };
        case "connecting":
          // What ended is no longer so.
          return {
            ...state,
            status: "connecting",
            message: state.status === "ended" ? null : state.message,
          };
        default:
          return state;
      }
    case "ended":
      return { ...state, status: "ended", message: { key: "caption_ended" } };
  }
}

function dotColour(status: PanelStatus): string {
  if (status === "connected") return "bg-green-500";
  if (status === "reconnecting") return "bg-yellow-400 animate-pulse";
  if (status === "error") return "bg-red-600";
  return "bg-red-600 animate-pulse";
}

function placeholderKey(status: PanelStatus): TranslationKey {
  if (status === "connecting" || status === "reconnecting") return "caption_connecting";
  if (status === "error") return "caption_unavailable";
  if (status === "ended") return "caption_ended";
  return "caption_listening";
}

function captionOf(event: Event): Partial<Caption> {
  const detail = (event as CustomEvent<unknown>).detail;
  return detail && typeof detail === "object" ? (detail as Partial<Caption>) : {};
}

function ActiveCaptionPanel() {
  const { t } = useTranslation();
  const { addToast } = useToast();
  const [state, dispatch] = useReducer(reduce, INITIAL);
  const seen = useRef(new Set<string>());
  const scroller = useScrolledToEnd([state.lines, state.partial]);
  // The listeners stay put while the language changes: an ending under way is not lost.
  const showError = useEffectEvent((message: string | undefined, key: TranslationKey | undefined) =>
    addToast({
      title: t("toast_caption_error_title"),
      description: key ? t(key) : message || t("toast_caption_error_description"),
      type: "error",
      duration: 5000,
    }),
  );

  useEffect(() => {
    let endTimer: ReturnType<typeof setTimeout> | undefined;
    const settle = () => {
      clearTimeout(endTimer);
      endTimer = undefined;
    };
    const onPartial = (event: Event) => {
      const text = captionOf(event).text;
      if (typeof text === "string") dispatch({ type: "partial", text });
    };
    const onFinal = (event: Event) => {
      const { text, timestamp } = captionOf(event);
      if (typeof text !== "string" || !text) return;
      const key = `${String(timestamp)}:${text}`;
      if (seen.current.has(key)) return;
      if (seen.current.size >= CAPTION_SEEN_KEYS_MAX) seen.current.clear();
      seen.current.add(key);
      dispatch({ type: "final", text });
    };
    const onStatus = (event: Event) => {
      const detail = (event as CustomEvent<Partial<CaptionStatusDetail> | null>).detail;
      const status = typeof detail?.status === "string" ? detail.status : "";
      const message = typeof detail?.message === "string" ? detail.message : undefined;
      const key = typeof detail?.key === "string" ? detail.key : undefined;
      if (!SESSION_STATUSES.has(status)) return;
      settle();
      // The lines stay: a stopped session may be followed by the next one, and what was said
      // is still worth reading when none follows.
      if (status === "stopped") {
        endTimer = setTimeout(() => dispatch({ type: "ended" }), CAPTION_ENDED_AFTER_MS);
        return;
      }
      if (status === "error") showError(message, key);
      dispatch({
        type: "status",
        status,
        ...(message ? { message } : {}),
        ...(key ? { key } : {}),
      });
    };
    window.addEventListener("caption-partial", onPartial);
    window.addEventListener("caption-final", onFinal);
    window.addEventListener("caption-status", onStatus);
    return () => {
      settle();
      window.removeEventListener("caption-partial", onPartial);
      window.removeEventListener("caption-final", onFinal);
      window.removeEventListener("caption-status", onStatus);
    };
  }, []);

  const message = state.message
    ? "key" in state.message
      ? t(state.message.key)
      : state.message.text
    : null;
  const empty = state.lines.length === 0 && !state.partial;
  return (
    <section className="flex h-full flex-col" data-testid="live-caption-panel">
      <PanelHeader
        title={t("caption_panel_title")}
        dot={<span className={cn("h-2.5 w-2.5 shrink-0 rounded-full", dotColour(state.status))} />}
        status={message}
      />
      <div
        ref={scroller}
        className="min-h-0 flex-1 space-y-1 overflow-y-auto px-3 py-2 text-sm"
        role="log"
        aria-live="polite"
      >
        {empty ? (
          <p className="text-neutral-500" data-testid="caption-placeholder">
            {state.status === "error" && message ? message : t(placeholderKey(state.status))}
          </p>
        ) : (
          <>
            {state.lines.map((line) => (
              <p key={line.id} data-testid="caption-line">
                {line.text}
              </p>
            ))}
            {state.partial ? (
              <p className="text-neutral-500" data-testid="caption-partial">
                {state.partial}
                {state.status !== "ended" ? <CaptionCursor /> : null}
              </p>
            ) : null}
          </>
        )}
      </div>
    </section>
  );
}

/** Shows nothing while inactive; what it held is forgotten then. */
export function LiveCaptionPanel({ isActive }: { isActive: boolean }) {
  return isActive ? <ActiveCaptionPanel /> : null;
}

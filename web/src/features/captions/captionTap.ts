// The caption tap: reads the recording's mix through the caption worklet and streams its chunks
// to the speech session. The recorder of the running screen recording says where the mix is.
import { dispatchToast } from "../../components/ui/toast";
import { translate, type TranslationKey } from "../../i18n";
import { invoke } from "../../lib/native";
import { GladiaStreamingService } from "./gladiaStreamingService";
import type { CaptionOptions } from "./types";

export interface CaptionSource {
  context: AudioContext;
  mixNode: AudioNode;
}

export const WORKLET_URL = "/worklets/caption-processor.js";
/** The tap's own failure, as a catalogue key: the panel words it in the user's language. */
export const CAPTIONS_UNAVAILABLE: TranslationKey = "caption_unavailable";
export const NO_MIX_WARNING =
  "[CaptionTap] No recording mix yet — captions attach when screen recording starts (or enable captions after recording has begun)";
export const RESTART_ATTEMPTS = 3;
/** The waits after the first and the second failed restart attempt. */
export const RESTART_WAITS_MS = [400, 800] as const;

let source: CaptionSource | null = null;
let tap: { node: AudioWorkletNode; gain: GainNode; mix: AudioNode } | null = null;
// Moves on at every stop, so that a start still waiting for its session attaches nothing after it.
let generation = 0;
const modulesLoaded = new WeakSet<BaseAudioContext>();

/** The mix of the screen recording that runs now, or none when it ends. */
export function setCaptionSource(next: CaptionSource | null): void {
  source = next;
}

export function captionSource(): CaptionSource | null {
  return source;
}

/**
 * A "caption-status" event's detail: the speech service's own words come as `message`, the
 * page's own as a catalogue `key`.
 */
export interface CaptionStatusDetail {
  status: string;
  message?: string;
  key?: TranslationKey;
}

function captionStatus(detail: CaptionStatusDetail): void {
  window.dispatchEvent(new CustomEvent("caption-status", { detail }));
}

export async function startCaptionTap(
  options: { suppressErrorEvent?: boolean } = {},
): Promise<void> {
  const current = source;
  if (!current) {
    console.warn(NO_MIX_WARNING);
    return;
  }
  const { context, mixNode } = current;
  if (context.state !== "running") await context.resume().catch(() => {});
  const mine = generation;
  try {
    if (!GladiaStreamingService.isActive()) await GladiaStreamingService.start();
    if (tap || mine !== generation || !GladiaStreamingService.isActive()) return;
    if (!modulesLoaded.has(context)) {
      await context.audioWorklet.addModule(WORKLET_URL);
      modulesLoaded.add(context);
    }
    if (tap || mine !== generation || source !== current) return;
    const node = new AudioWorkletNode(context, "caption-processor");
    const gain = context.createGain();
    // Silent, yet connected to the output: an unconnected worklet is not rendered.
    gain.gain.value = 0;
    mixNode.connect(node);
    node.connect(gain);
    gain.connect(context.destination);
    node.port.onmessage = (event: MessageEvent<{ type?: string; samples?: unknown } | null>) => {
      const samples = event.data?.samples;
      if (event.data?.type === "chunk" && samples instanceof Int16Array)
        GladiaStreamingService.sendAudio(samples);
    };
    tap = { node, gain, mix: mixNode };
  } catch (error) {
    console.error("[CaptionTap] Failed to start Gladia:", error);
    if (!options.suppressErrorEvent) captionStatus({ status: "error", key: CAPTIONS_UNAVAILABLE });
  }
}

export async function stopCaptionTap(): Promise<void> {
  generation += 1;
  try {
    const attached = tap;
    tap = null;
    if (attached) {
      attached.node.port.postMessage({ command: "stop" });
      try {
        attached.mix.disconnect(attached.node);
      } catch {
        // already apart (the context closed with the recording)
      }
      attached.node.disconnect();
      attached.gain.disconnect();
    }
    await GladiaStreamingService.stop();
  } catch (error) {
    console.error("[CaptionTap] Failed to stop:", error);
  }
}

/** A new session for a new translation language, while a screen recording runs. */
export async function restartCaptionTapIfRunning(): Promise<void> {
  if (!source) return;
  await stopCaptionTap();
  captionStatus({ status: "reconnecting" });
  for (let attempt = 1; attempt <= RESTART_ATTEMPTS; attempt++) {
    if (!source) return;
    await startCaptionTap({ suppressErrorEvent: true });
    if (GladiaStreamingService.isActive()) return;
    if (attempt === 1) {
      dispatchToast({
        title: translate("toast_caption_reconnecting_title"),
        description: translate("toast_caption_reconnecting_description"),
        type: "info",
        duration: 2500,
      });
    }
    const pause = RESTART_WAITS_MS[attempt - 1];
    if (pause !== undefined) await new Promise((resolve) => setTimeout(resolve, pause));
  }
  captionStatus({ status: "error", key: CAPTIONS_UNAVAILABLE });
}

/** The core's caption state and the tap, switched together. */
export const CaptionControl = {
  async toggle(enabled: boolean, options?: Partial<CaptionOptions>): Promise<void> {
    await invoke("toggle_captions", {
      enabled,
      ...(options?.languageCode !== undefined ? { languageCode: options.languageCode } : {}),
      sourceLanguage: options?.sourceLanguage ?? "en",
      targetLanguage: options?.targetLanguage ?? null,
    });
    if (enabled) await startCaptionTap();
    else await stopCaptionTap();
  },
};

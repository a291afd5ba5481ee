// The live speech session of a screen recording: one session request per session (and per
// reconnect), then a WebSocket that carries the sound out as 16-bit PCM and the service's
// transcript and translation messages in, turned into caption and translation records.
import { jsonStorage } from "../../lib/jsonStorage";
import { config } from "../../lib/settings";
import { STORAGE_KEYS } from "../../lib/storageKeys";
import { AudioDump } from "./audioDump";
import { normalizeLanguageCode, toSpeechLanguageCode } from "./translationLanguages";
import type { Caption, SpeechCallbacks, TranslationSegment } from "./types";

export const SPEECH_SESSION_CAP_MS = 7_200_000;
export const SPEECH_MAX_RECONNECTS = 3;
export const SPEECH_RECONNECT_BASE_MS = 1000;
export const SPEECH_SAMPLE_RATE = 16000;
/** Between the stop message and the close, so that the service takes the end of the sound. */
export const STOP_GRACE_MS = 300;

export const NOT_CONFIGURED = "GladiaStreamingService not configured";
export const SESSION_FAILED = "Gladia session creation failed: ";
export const SOCKET_FAILED = "WebSocket connection failed";
export const NO_SOCKET_ADDRESS = "Gladia session answer holds no wss: address";
export const NO_SPEECH_ORIGIN = "No speech service is configured (GLADIA_API_BASE_URL)";
export const CLOSE_REASON = "Session ended by user";

/** The request body, keys in the order the service documents them. */
export function sessionRequestBody(targets: readonly string[]): Record<string, unknown> {
  const translate = targets.length > 0;
  return {
    encoding: "wav/pcm",
    bit_depth: 16,
    sample_rate: SPEECH_SAMPLE_RATE,
    channels: 1,
    model: "solaria-1",
    language_config: translate
      ? { languages: ["en"], code_switching: false }
      : { code_switching: true },
    pre_processing: { speech_threshold: 0.8, audio_enhancer: false },
    endpointing: 0.01,
    maximum_duration_without_endpointing: 5,
    realtime_processing: translate
      ? {
          custom_vocabulary: false,
          custom_spelling: false,
          translation: true,
          translation_config: { target_languages: [...targets] },
          named_entity_recognition: true,
          sentiment_analysis: true,
        }
      : {
          custom_vocabulary: false,
          custom_spelling: false,
          translation: false,
          named_entity_recognition: false,
          sentiment_analysis: false,
        },
    callback: false,
    messages_config: {
      receive_partial_transcripts: true,
      receive_final_transcripts: true,
      receive_speech_events: true,
      receive_pre_processing_events: true,
      receive_realtime_processing_events: true,
      receive_post_processing_events: true,
      receive_acknowledgments: true,
      receive_errors: true,
      receive_lifecycle_events: true,
    },
  };
}

type Json = Record<string, unknown>;

function record(value: unknown): Json | undefined {
  return value !== null && typeof value === "object" && !Array.isArray(value)
    ? (value as Json)
    : undefined;
}

/** A text that is not blank, trimmed; else none. */
function filled(value: unknown): string | undefined {
  if (typeof value !== "string") return undefined;
  const trimmed = value.trim();
  return trimmed ? trimmed : undefined;
}

function channelNumber(value: unknown): number | undefined {
  return typeof value === "number" && !Number.isNaN(value) ? value : undefined;
}

/** The translated text of a translation payload (or of an utterance that carries one). */
export function translatedText(payload: Json): string | undefined {
  const direct = filled(payload.translated_text);
  if (direct) return direct;
  const utterance = filled(record(payload.translated_utterance)?.text);
  if (utterance) return utterance;
  if (Array.isArray(payload.translations)) {
    for (const entry of payload.translations) {
      const item = record(entry);
      if (item && "text" in item) {
        const text = filled(item.text);
        if (text) return text;
      }
    }
  }
  return undefined;
}

/** The source text of a translation payload; empty when none is found. */
export function originalText(payload: Json): string {
  return (
    filled(record(payload.original_utterance)?.text) ??
    filled(payload.original_text) ??
    (typeof record(payload.utterance)?.text === "string"
      ? (record(payload.utterance)!.text as string).trim()
      : "")
  );
}

/** The speaking channel of a translation payload; 0 when it names none. */
export function translationChannel(payload: Json): number {
  const utterance = record(payload.utterance) ?? record(payload.original_utterance);
  return (
    channelNumber(payload.channel) ??
    channelNumber(record(payload.data)?.channel) ??
    channelNumber(utterance?.channel) ??
    0
  );
}

function wait(ms: number, timers: Set<ReturnType<typeof setTimeout>>): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(() => {
      timers.delete(timer);
      resolve();
    }, ms);
    timers.add(timer);
  });
}

export class StreamingService {
  private socket: WebSocket | null = null;
  private callbacks: SpeechCallbacks | null = null;
  private active = false;
  private retryCount = 0;
  private sessionTimer: ReturnType<typeof setTimeout> | null = null;
  private sessionUrl: string | null = null;
  private speakers = new Map<number, string>();
  private chunksSent = 0;
  private transcriptsReceived = 0;
  private translationOn = false;
  private targets: string[] = [];
  private lastUsedTranslation = false;
  // Moves on at every stop: work begun under an older value (a start or a reconnect in flight)
  // is abandoned, so a stop always wins.
  private generation = 0;
  private reconnecting = false;
  private stopping: Promise<void> | null = null;
  private reconnectTimers = new Set<ReturnType<typeof setTimeout>>();

  configure(callbacks: SpeechCallbacks): void {
    this.callbacks = callbacks;
  }

  isActive(): boolean {
    return this.active;
  }

  didLastLiveSessionRequestTranslation(): boolean {
    return this.lastUsedTranslation;
  }

  refreshTranslationPrefsFromStorage(): void {
    const enabled = Boolean(jsonStorage.get<unknown>(STORAGE_KEYS.liveTranslationEnabled, false));
    const stored = jsonStorage.get<unknown>(STORAGE_KEYS.liveTranslationTargetLanguage, null);
    const target = typeof stored === "string" ? normalizeLanguageCode(stored) : null;
    this.translationOn = enabled && target !== null;
    this.targets = this.translationOn && target ? [toSpeechLanguageCode(target)] : [];
  }

  async start(): Promise<void> {
    const callbacks = this.callbacks;
    if (!callbacks) throw new Error(NOT_CONFIGURED);
    if (this.active && this.socket?.readyState === WebSocket.OPEN) return;
    if (this.active || this.socket) {
      console.warn(
        "[Gladia] Prior session inconsistent or socket closed — resetting before new session",
      );
      await this.stop();
    }
    const generation = this.generation;
    this.speakers.clear();
    this.retryCount = 0;
    this.chunksSent = 0;
    this.transcriptsReceived = 0;
    this.refreshTranslationPrefsFromStorage();
    AudioDump.start(SPEECH_SAMPLE_RATE);
    callbacks.onStatus("connecting");
    let socket: WebSocket | undefined;
    let failure: unknown;
    try {
      socket = await this.openSession();
    } catch (error) {
      failure = error;
    }
    if (generation !== this.generation) {
      // A stop came while the session was being opened: it wins, whatever the opening gave.
      socket?.close(1000, CLOSE_REASON);
      AudioDump.stop();
      callbacks.onStatus("stopped");
      return;
    }
    if (!socket) {
      AudioDump.stop();
      console.error("[Gladia] Start failed:", failure);
      callbacks.onStatus("error");
      throw failure;
    }
    this.adopt(socket);
    this.active = true;
    callbacks.onStatus("connected");
    this.sessionTimer = setTimeout(() => {
      console.warn("[Gladia] Dev session cap reached (2h). Stopping.");
      void this.stop();
    }, SPEECH_SESSION_CAP_MS);
  }

  sendAudio(samples: Int16Array): void {
    const socket = this.socket;
    if (!socket || socket.readyState !== WebSocket.OPEN) return;
    const whole = samples.byteOffset === 0 && samples.byteLength === samples.buffer.byteLength;
    socket.send(whole ? samples.buffer : samples.slice().buffer);
    AudioDump.addChunk(samples);
    this.chunksSent += 1;
  }

  stop(): Promise<void> {
    this.generation += 1;
    this.cancelReconnect();
    // A stop while one is closing the session shares its end: one stop message, one "stopped".
    this.stopping ??= this.end().finally(() => (this.stopping = null));
    return this.stopping;
  }

  private async end(): Promise<void> {
    if (!this.active && !this.socket) return;
    if (this.sessionTimer !== null) clearTimeout(this.sessionTimer);
    this.sessionTimer = null;
    const socket = this.socket;
    if (socket && socket.readyState === WebSocket.OPEN) {
      try {
        socket.send(JSON.stringify({ type: "stop_recording" }));
        await new Promise((resolve) => setTimeout(resolve, STOP_GRACE_MS));
        socket.close(1000, CLOSE_REASON);
      } catch (error) {
        console.warn("[Gladia] Closing the session failed:", error);
      }
    } else {
      socket?.close();
    }
    AudioDump.stop();
    console.info(
      `[Gladia] Session ended: ${this.chunksSent} audio chunks sent, ${this.transcriptsReceived} transcripts received`,
    );
    this.active = false;
    this.socket = null;
    this.sessionUrl = null;
    this.callbacks?.onStatus("stopped");
  }

  private cancelReconnect(): void {
    for (const timer of this.reconnectTimers) clearTimeout(timer);
    this.reconnectTimers.clear();
    this.reconnecting = false;
  }

  /** The session request, then the socket on the address it answered, open. */
  private async openSession(): Promise<WebSocket> {
    const settings = config();
    const origin = settings.GLADIA_API_BASE_URL.replace(/\/+$/, "");
    if (!origin) throw new Error(NO_SPEECH_ORIGIN);
    this.lastUsedTranslation = this.translationOn && this.targets.length > 0;
    const response = await fetch(`${origin}/v2/live?region=eu-west`, {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-GLADIA-KEY": settings.GLADIA_API_KEY },
      body: JSON.stringify(sessionRequestBody(this.translationOn ? this.targets : [])),
    });
    if (response.status < 200 || response.status > 299) {
      throw new Error(`${SESSION_FAILED}${response.status}`);
    }
    const answer = record(await response.json().catch(() => null));
    const url = typeof answer?.url === "string" ? answer.url : "";
    // Only an encrypted socket carries the meeting's sound.
    let address: URL;
    try {
      address = new URL(url);
    } catch {
      throw new Error(NO_SOCKET_ADDRESS);
    }
    if (address.protocol !== "wss:") throw new Error(NO_SOCKET_ADDRESS);
    this.sessionUrl = address.href;
    return new Promise<WebSocket>((resolve, reject) => {
      const socket = new WebSocket(address.href);
      socket.binaryType = "arraybuffer";
      socket.onopen = () => {
        socket.onerror = null;
        resolve(socket);
      };
      socket.onerror = () => {
        console.error("[Gladia] WebSocket error event");
        reject(new Error(SOCKET_FAILED));
      };
    });
  }

  /** Makes an open socket the session's: its messages and its close are ours from now on. */
  private adopt(socket: WebSocket): void {
    this.socket = socket;
    this.retryCount = 0;
    socket.onmessage = (event: MessageEvent) => this.onMessage(event.data);
    socket.onerror = () => console.error("[Gladia] WebSocket error event");
    const generation = this.generation;
    socket.onclose = (event: CloseEvent) => {
      // A close after a stop began is the stop's own.
      if (generation !== this.generation || this.socket !== socket || !this.active) return;
      console.warn(`[Gladia] WebSocket closed unexpectedly (code ${event.code})`);
      this.socket = null;
      if (!this.reconnecting) void this.reconnect(this.generation);
    };
  }

  private async reconnect(generation: number): Promise<void> {
    this.reconnecting = true;
    try {
      for (;;) {
        if (generation !== this.generation) return;
        if (this.retryCount >= SPEECH_MAX_RECONNECTS) {
          this.active = false;
          this.socket = null;
          // No session is left for the cap to end, and no sound reaches the dump any more.
          if (this.sessionTimer !== null) clearTimeout(this.sessionTimer);
          this.sessionTimer = null;
          AudioDump.stop();
          this.callbacks?.onStatus("error");
          console.error("[Gladia] Max reconnection attempts reached.");
          return;
        }
        this.retryCount += 1;
        const delay = SPEECH_RECONNECT_BASE_MS * 2 ** (this.retryCount - 1);
        this.callbacks?.onStatus("reconnecting");
        await wait(delay, this.reconnectTimers);
        if (generation !== this.generation) return;
        try {
          const socket = await this.openSession();
          if (generation !== this.generation) {
            socket.close(1000, CLOSE_REASON);
            return;
          }
          this.adopt(socket);
          this.callbacks?.onStatus("connected");
          return;
        } catch (error) {
          if (generation !== this.generation) return;
          console.warn("[Gladia] Reconnect attempt failed:", error);
        }
      }
    } finally {
      if (generation === this.generation) this.reconnecting = false;
    }
  }

  private onMessage(data: unknown): void {
    if (typeof data !== "string") {
      console.debug("[Gladia] Ignored a binary WS message");
      return;
    }
    let message: Json | undefined;
    try {
      message = record(JSON.parse(data));
    } catch {
      console.warn("[Gladia] Received non-JSON WS message:", data.slice(0, 200));
      return;
    }
    if (message?.type === "transcript") this.onTranscript(message);
    else if (message?.type === "translation") this.onTranslation(message);
    else console.debug("[Gladia] Ignored WS message of type", message?.type);
  }

  private speakerName(channel: number): string {
    let name = this.speakers.get(channel);
    if (name === undefined) {
      name = `Speaker ${this.speakers.size + 1}`;
      this.speakers.set(channel, name);
    }
    return name;
  }

  private onTranscript(message: Json): void {
    const data = record(message.data);
    const utterance = record(data?.utterance);
    const text = typeof utterance?.text === "string" ? utterance.text.trim() : "";
    if (!utterance || !text) return;
    this.transcriptsReceived += 1;
    const isFinal = data?.is_final === true;
    const channel = channelNumber(utterance.channel) ?? 0;
    console.debug("[Gladia] Transcript", {
      isFinal,
      confidence: utterance.confidence,
      language: utterance.language,
      start: utterance.start,
      end: utterance.end,
    });
    if (this.translationOn) {
      const translated = translatedText(utterance);
      if (translated) {
        this.emitTranslation({
          text: translated,
          original_text: text || translated,
          is_final: isFinal,
          timestamp: Date.now(),
          cache_hit: false,
          speaker: this.speakerName(channel),
        });
      }
    }
    const caption: Caption = {
      speaker: this.speakerName(channel),
      text,
      isFinal,
      timestamp: Date.now(),
    };
    if (isFinal) this.callbacks?.onFinal(caption);
    else this.callbacks?.onPartial(caption);
  }

  private onTranslation(message: Json): void {
    if (!this.translationOn) return;
    const payload = record(message.data) ?? message;
    const text = translatedText(payload);
    if (!text) return;
    this.emitTranslation({
      text,
      original_text: originalText(payload) || text,
      is_final: payload.is_final === true,
      timestamp: Date.now(),
      cache_hit: false,
      speaker: this.speakerName(translationChannel(payload)),
    });
  }

  private emitTranslation(segment: TranslationSegment): void {
    window.dispatchEvent(
      new CustomEvent(segment.is_final ? "translation-final" : "translation-partial", {
        detail: segment,
      }),
    );
    this.callbacks?.onTranslationSegment(segment);
    if (segment.is_final) this.callbacks?.onTranslationFinal?.(segment);
  }

  /** The address of the current session's socket (for diagnostics; it carries no key). */
  get sessionAddress(): string | null {
    return this.sessionUrl;
  }
}

/** One speech session for the whole interface. */
export const GladiaStreamingService = new StreamingService();

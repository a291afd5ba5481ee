// A scripted stand-in of the live speech service for the browser suites: its session requests
// answered by a route, its sockets by the page's WebSocket routing. It keeps every request and
// everything the page sent on every socket, and lets a test speak to the page, drop a socket or
// refuse the sessions that follow.
import type { Page, WebSocketRoute } from "playwright-core";
import { settings } from "./harness";

export interface SessionRequest {
  url: string;
  method: string;
  headers: Record<string, string>;
  /** The body as sent, so that a test can read its key order. */
  text: string;
}

export interface SpeechSocket {
  url: string;
  /** Binary frames the page sent, in order. */
  frames: Buffer[];
  /** Text frames the page sent, in order. */
  messages: string[];
  /** How the page closed it; none while open or when the service dropped it. */
  closed: { code: number | undefined; reason: string | undefined } | null;
  /** A text frame from the service to the page (objects go as JSON). */
  send(message: unknown): void;
  /** The service ends the connection without a stop (the page sees the code). */
  drop(code?: number): void;
}

export interface FakeSpeechService {
  readonly host: string;
  readonly requests: SessionRequest[];
  readonly sockets: SpeechSocket[];
  /** The socket opened last. */
  latest(): SpeechSocket | undefined;
  /** Answers the session requests that follow with this status and no session. */
  refuse(status?: number): void;
  /** The socket address the session answers that follow name. */
  answerUrl(url: string): void;
  /** Bytes of sound the service received, all sockets together. */
  audioBytes(): number;
  /** All sound received, in order. */
  audio(): Buffer;
}

/** The service at the configured origin (GLADIA_API_BASE_URL), routed on `page`. */
export async function fakeSpeechService(page: Page): Promise<FakeSpeechService> {
  const base = new URL(settings.GLADIA_API_BASE_URL!);
  const requests: SessionRequest[] = [];
  const sockets: SpeechSocket[] = [];
  let refusal: number | null = null;
  let nextUrl: string | null = null;

  await page.route(`${base.origin}/v2/live*`, async (route, request) => {
    requests.push({
      url: request.url(),
      method: request.method(),
      headers: await request.allHeaders(),
      text: request.postData() ?? "",
    });
    if (refusal !== null) {
      await route.fulfill({ status: refusal, contentType: "application/json", body: "{}" });
      return;
    }
    const url = nextUrl ?? `wss://${base.host}/v2/live?token=session-${requests.length}`;
    await route.fulfill({
      contentType: "application/json",
      body: JSON.stringify({ id: `session-${requests.length}`, url }),
    });
  });

  // Plain ws: too, so that a socket the page should not open lands here and is seen.
  const socketAddress = new RegExp(`^wss?://${base.host.replace(/[.]/g, "\\.")}/`);
  await page.routeWebSocket(socketAddress, (route: WebSocketRoute) => {
    const socket: SpeechSocket = {
      url: route.url(),
      frames: [],
      messages: [],
      closed: null,
      send: (message) =>
        route.send(typeof message === "string" ? message : JSON.stringify(message)),
      drop: (code = 1006) => void route.close({ code, reason: "" }).catch(() => {}),
    };
    route.onMessage((message) => {
      if (typeof message === "string") socket.messages.push(message);
      else socket.frames.push(message);
    });
    route.onClose((code, reason) => {
      socket.closed = { code, reason };
    });
    sockets.push(socket);
  });

  const all = () => sockets.flatMap((s) => s.frames);
  return {
    host: base.host,
    requests,
    sockets,
    latest: () => sockets.at(-1),
    refuse: (status = 503) => {
      refusal = status;
    },
    answerUrl: (url) => {
      nextUrl = url;
    },
    audioBytes: () => all().reduce((n, frame) => n + frame.length, 0),
    audio: () => Buffer.concat(all()),
  };
}

/** A transcript message as the service sends it. */
export function transcriptMessage(text: string, isFinal: boolean, channel = 0) {
  return {
    type: "transcript",
    data: { is_final: isFinal, utterance: { text, channel, language: "en" } },
  };
}

/** A translation message as the service sends it. */
export function translationMessage(translated: string, original: string, isFinal: boolean) {
  return {
    type: "translation",
    data: {
      is_final: isFinal,
      translated_utterance: { text: translated },
      original_utterance: { text: original },
    },
  };
}

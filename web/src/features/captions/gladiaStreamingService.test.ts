import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import { config } from "../../lib/settings";
import { STORAGE_KEYS } from "../../lib/storageKeys";
import {
  PLAIN_SESSION_BODY,
  RECONNECTS_FAILED_STATUSES,
  translatedSessionBody,
} from "../../test/speechSession";
import { AudioDump } from "./audioDump";
import {
  CLOSE_REASON,
  NO_SOCKET_ADDRESS,
  NOT_CONFIGURED,
  sessionRequestBody,
  SOCKET_FAILED,
  SPEECH_SESSION_CAP_MS,
  StreamingService,
} from "./gladiaStreamingService";
import type { Caption, SpeechCallbacks, SpeechStatus, TranslationSegment } from "./types";

class FakeSocket {
  static readonly CONNECTING = 0;
  static readonly OPEN = 1;
  static readonly CLOSING = 2;
  static readonly CLOSED = 3;
  static made: FakeSocket[] = [];
  readyState = FakeSocket.CONNECTING;
  binaryType = "blob";
  sent: unknown[] = [];
  closedWith: { code: number | undefined; reason: string | undefined } | undefined;
  onopen: (() => void) | null = null;
  onerror: (() => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onclose: ((event: { code: number }) => void) | null = null;

  constructor(readonly url: string) {
    FakeSocket.made.push(this);
  }
  send(data: unknown) {
    this.sent.push(data);
  }
  close(code?: number, reason?: string) {
    this.closedWith = { code, reason };
    this.readyState = FakeSocket.CLOSED;
    this.onclose?.({ code: code ?? 1005 });
  }
  open() {
    this.readyState = FakeSocket.OPEN;
    this.onopen?.();
  }
  /** The service ends the connection by itself. */
  drop(code = 1006) {
    this.readyState = FakeSocket.CLOSED;
    this.onclose?.({ code });
  }
  refuse() {
    this.readyState = FakeSocket.CLOSED;
    this.onerror?.();
    this.onclose?.({ code: 1006 });
  }
  message(data: unknown) {
    this.onmessage?.({ data });
  }
}

const SESSION_URL = "wss://speech.test.example/v2/live?token=abc";
const REQUEST_URL = "https://api.gladia.io/v2/live?region=eu-west";

type Answer = { status: number; body?: unknown };
let fetchMock: Mock<typeof fetch>;
let answers: Answer[];
let statuses: SpeechStatus[];
let partials: Caption[];
let finals: Caption[];
let segments: TranslationSegment[];
let translationFinals: TranslationSegment[];
let service: StreamingService;

function callbacks(): SpeechCallbacks {
  return {
    onPartial: (c) => partials.push(c),
    onFinal: (c) => finals.push(c),
    onStatus: (s) => statuses.push(s),
    onTranslationSegment: (s) => segments.push(s),
    onTranslationFinal: (s) => translationFinals.push(s),
  };
}

/** Lets pending promise work run (no timer moves on). */
async function settle() {
  for (let i = 0; i < 20; i++) await Promise.resolve();
}

function lastSocket(): FakeSocket {
  const socket = FakeSocket.made.at(-1);
  if (!socket) throw new Error("no socket was opened");
  return socket;
}

/** Starts a session whose request is answered and whose socket opens. */
async function connect(): Promise<FakeSocket> {
  const started = service.start();
  await settle();
  lastSocket().open();
  await started;
  return lastSocket();
}

function setTranslation(enabled: unknown, target: unknown) {
  localStorage.setItem(STORAGE_KEYS.liveTranslationEnabled, JSON.stringify(enabled));
  localStorage.setItem(STORAGE_KEYS.liveTranslationTargetLanguage, JSON.stringify(target));
}

beforeEach(() => {
  vi.useFakeTimers();
  FakeSocket.made = [];
  answers = [];
  statuses = [];
  partials = [];
  finals = [];
  segments = [];
  translationFinals = [];
  fetchMock = vi.fn<typeof fetch>(async () => {
    const answer = answers.shift() ?? { status: 201, body: { url: SESSION_URL } };
    return new Response(JSON.stringify(answer.body ?? {}), { status: answer.status });
  });
  vi.stubGlobal("fetch", fetchMock);
  vi.stubGlobal("WebSocket", FakeSocket);
  vi.spyOn(console, "debug").mockImplementation(() => {});
  vi.spyOn(console, "info").mockImplementation(() => {});
  service = new StreamingService();
  service.configure(callbacks());
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("the session request", () => {
  it.each([
    {
      name: "no translation",
      enabled: false,
      target: null,
      body: PLAIN_SESSION_BODY,
      asked: false,
    },
    {
      name: "translation on without a target",
      enabled: true,
      target: null,
      body: PLAIN_SESSION_BODY,
      asked: false,
    },
    {
      name: "a target while off",
      enabled: false,
      target: "fr",
      body: PLAIN_SESSION_BODY,
      asked: false,
    },
    {
      name: "an unknown target",
      enabled: true,
      target: "xx",
      body: PLAIN_SESSION_BODY,
      asked: false,
    },
    {
      name: "zh-TW",
      enabled: true,
      target: "zh-TW",
      body: translatedSessionBody("zh"),
      asked: true,
    },
    {
      name: "mni-Mtei",
      enabled: true,
      target: "mni-Mtei",
      body: translatedSessionBody("mni"),
      asked: true,
    },
    {
      name: "pt",
      enabled: true,
      target: "pt",
      body: translatedSessionBody("pt"),
      asked: true,
    },
  ])("$name: address, both headers, body in order", async ({ enabled, target, body, asked }) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    setTranslation(enabled, target);
    await connect();
    expect(fetchMock).toHaveBeenCalledTimes(1);
    const [url, init] = fetchMock.mock.calls[0]!;
    expect(url).toBe(REQUEST_URL);
    expect(init?.method).toBe("POST");
    expect(init?.headers).toEqual({
      "Content-Type": "application/json",
      "X-GLADIA-KEY": config().GLADIA_API_KEY,
    });
    expect(init?.body).toBe(body);
    expect(service.didLastLiveSessionRequestTranslation()).toBe(asked);
    expect(lastSocket().url).toBe(SESSION_URL);
    expect(lastSocket().binaryType).toBe("arraybuffer");
    expect(statuses).toEqual(["connecting", "connected"]);
    expect(service.isActive()).toBe(true);
  });

  it("the body builder gives the same key order as a literal", () => {
    expect(Object.keys(sessionRequestBody([]))).toEqual(
      Object.keys(JSON.parse(PLAIN_SESSION_BODY)),
    );
  });

  it("fails before configure", async () => {
    await expect(new StreamingService().start()).rejects.toThrow(NOT_CONFIGURED);
    expect(fetchMock).not.toHaveBeenCalled();
  });

  it("a refused request fails the start with its status and opens no socket", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const dumpStop = vi.spyOn(AudioDump, "stop");
    answers.push({ status: 401, body: { message: "bad key" } });
    await expect(service.start()).rejects.toThrow("Gladia session creation failed: 401");
    expect(FakeSocket.made).toHaveLength(0);
    expect(statuses).toEqual(["connecting", "error"]);
    expect(dumpStop).toHaveBeenCalled();
    expect(error).toHaveBeenCalledWith("[Gladia] Start failed:", expect.any(Error));
    expect(service.isActive()).toBe(false);
  });

  it.each([
    { name: "ws:", url: "ws://speech.test.example/v2/live" },
    { name: "https:", url: "https://speech.test.example/v2/live" },
    { name: "no address", url: undefined },
    { name: "not an address", url: "wss//nowhere" },
  ])("an answer with $name opens no socket", async ({ url }) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    answers.push({ status: 201, body: { url } });
    await expect(service.start()).rejects.toThrow(NO_SOCKET_ADDRESS);
    expect(FakeSocket.made).toHaveLength(0);
    expect(statuses).toEqual(["connecting", "error"]);
  });

  it("a socket that fails to open fails the start", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const started = service.start();
    await settle();
    lastSocket().refuse();
    await expect(started).rejects.toThrow(SOCKET_FAILED);
    expect(error).toHaveBeenCalledWith("[Gladia] WebSocket error event");
    expect(statuses).toEqual(["connecting", "error"]);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(fetchMock).toHaveBeenCalledTimes(1);
  });

  it("never puts the key in a console line or an error", async () => {
    const lines: unknown[] = [];
    for (const level of ["log", "info", "warn", "error", "debug"] as const)
      vi.spyOn(console, level).mockImplementation((...args) => lines.push(...args));
    answers.push({ status: 403 });
    const failure = await service.start().catch((e: unknown) => e);
    const socket = await connect();
    socket.message("not json");
    socket.drop();
    answers.push({ status: 500 }, { status: 500 }, { status: 500 });
    await vi.advanceTimersByTimeAsync(8000);
    const key = config().GLADIA_API_KEY;
    expect(key).not.toBe("");
    const seen = [failure, ...lines].map((x) =>
      x instanceof Error
        ? `${x.message} ${x.stack}`
        : typeof x === "string"
          ? x
          : JSON.stringify(x),
    );
    for (const text of seen) expect(text ?? "").not.toContain(key);
  });
});

describe("frames and the stop", () => {
  it("sends each chunk as one binary frame of its bytes while open, and dumps it", async () => {
    const dump = vi.spyOn(AudioDump, "addChunk");
    const start = vi.spyOn(AudioDump, "start");
    service.sendAudio(new Int16Array(4800));
    const socket = await connect();
    expect(start).toHaveBeenCalledWith(16000);
    const samples = Int16Array.from({ length: 4800 }, (_, i) => i - 2400);
    service.sendAudio(samples);
    // A view into a larger buffer sends only its own bytes.
    const larger = new Int16Array(6000);
    service.sendAudio(larger.subarray(100, 4900));
    expect(socket.sent).toHaveLength(2);
    const first = socket.sent[0] as ArrayBuffer;
    expect(first.byteLength).toBe(9600);
    expect(Array.from(new Int16Array(first))).toEqual(Array.from(samples));
    expect((socket.sent[1] as ArrayBuffer).byteLength).toBe(9600);
    expect(dump).toHaveBeenCalledTimes(2);
    socket.readyState = FakeSocket.CLOSING;
    service.sendAudio(samples);
    expect(socket.sent).toHaveLength(2);
  });

  it("sends the stop message, closes with 1000 after 300 ms, and takes that close as expected", async () => {
    const dumpStop = vi.spyOn(AudioDump, "stop");
    const socket = await connect();
    const stopped = service.stop();
    expect(socket.sent).toEqual(['{"type":"stop_recording"}']);
    await vi.advanceTimersByTimeAsync(299);
    expect(socket.closedWith).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    await stopped;
    expect(socket.closedWith).toEqual({ code: 1000, reason: CLOSE_REASON });
    expect(dumpStop).toHaveBeenCalled();
    expect(statuses).toEqual(["connecting", "connected", "stopped"]);
    expect(service.isActive()).toBe(false);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(fetchMock).toHaveBeenCalledTimes(1);
  });

  it("a second stop while the first closes shares its end", async () => {
    const socket = await connect();
    const first = service.stop();
    const second = service.stop();
    await vi.advanceTimersByTimeAsync(300);
    await Promise.all([first, second]);
    expect(socket.sent).toEqual(['{"type":"stop_recording"}']);
    expect(statuses).toEqual(["connecting", "connected", "stopped"]);
  });

  it("does nothing when no session runs", async () => {
    await service.stop();
    expect(statuses).toEqual([]);
  });

  it("a stop while the session opens wins: the socket is closed and nothing is active", async () => {
    const started = service.start();
    await settle();
    const stopped = service.stop();
    lastSocket().open();
    await started;
    await stopped;
    expect(lastSocket().closedWith?.code).toBe(1000);
    expect(service.isActive()).toBe(false);
    expect(statuses).toEqual(["connecting", "stopped"]);
  });

  it("the session ends itself at the 2-hour cap", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const socket = await connect();
    await vi.advanceTimersByTimeAsync(SPEECH_SESSION_CAP_MS - 1);
    expect(socket.sent).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(warn).toHaveBeenCalledWith("[Gladia] Dev session cap reached (2h). Stopping.");
    expect(socket.sent).toEqual(['{"type":"stop_recording"}']);
    await vi.advanceTimersByTimeAsync(300);
    expect(statuses.at(-1)).toBe("stopped");
    expect(service.isActive()).toBe(false);
  });

  it("a new start over a session that went bad resets it first", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const first = await connect();
    first.readyState = FakeSocket.CLOSING;
    const again = service.start();
    await vi.advanceTimersByTimeAsync(0);
    await settle();
    lastSocket().open();
    await again;
    expect(warn).toHaveBeenCalledWith(
      "[Gladia] Prior session inconsistent or socket closed — resetting before new session",
    );
    expect(FakeSocket.made).toHaveLength(2);
    expect(statuses).toEqual(["connecting", "connected", "stopped", "connecting", "connected"]);
  });
});

describe("reconnects", () => {
  beforeEach(() => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    vi.spyOn(console, "error").mockImplementation(() => {});
  });

  function requestTimes(): number {
    return fetchMock.mock.calls.length;
  }

  it("at 1, 2 and 4 s, with a new session each, then error", async () => {
    const socket = await connect();
    answers.push({ status: 503 }, { status: 503 }, { status: 503 });
    socket.drop(1006);
    expect(console.warn).toHaveBeenCalledWith("[Gladia] WebSocket closed unexpectedly (code 1006)");
    expect(statuses.at(-1)).toBe("reconnecting");
    for (const wait of [1000, 2000, 4000]) {
      const before = requestTimes();
      await vi.advanceTimersByTimeAsync(wait - 1);
      expect(requestTimes()).toBe(before);
      await vi.advanceTimersByTimeAsync(1);
      expect(requestTimes()).toBe(before + 1);
    }
    await settle();
    expect(statuses).toEqual(RECONNECTS_FAILED_STATUSES);
    expect(console.error).toHaveBeenCalledWith("[Gladia] Max reconnection attempts reached.");
    expect(service.isActive()).toBe(false);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(requestTimes()).toBe(4);
  });

  it("keeps the session's translation choice without reading the preferences again", async () => {
    setTranslation(true, "fr");
    const socket = await connect();
    setTranslation(false, null);
    socket.drop();
    await vi.advanceTimersByTimeAsync(1000);
    expect(fetchMock.mock.calls[1]![1]?.body).toBe(fetchMock.mock.calls[0]![1]?.body);
  });

  it("a reconnect whose socket fails to open starts no second one", async () => {
    const socket = await connect();
    socket.drop();
    await vi.advanceTimersByTimeAsync(1000);
    lastSocket().refuse();
    await settle();
    expect(requestTimes()).toBe(2);
    await vi.advanceTimersByTimeAsync(1999);
    expect(requestTimes()).toBe(2);
    await vi.advanceTimersByTimeAsync(1);
    expect(requestTimes()).toBe(3);
  });

  it("a success reconnects, and a later drop again gets three attempts", async () => {
    const socket = await connect();
    socket.drop();
    await vi.advanceTimersByTimeAsync(1000);
    lastSocket().open();
    await settle();
    expect(statuses.slice(-2)).toEqual(["reconnecting", "connected"]);
    expect(service.isActive()).toBe(true);
    lastSocket().drop();
    answers.push({ status: 500 }, { status: 500 }, { status: 500 });
    await vi.advanceTimersByTimeAsync(1000 + 2000 + 4000);
    await settle();
    expect(requestTimes()).toBe(5);
    expect(statuses.at(-1)).toBe("error");
  });

  it("a stop during the wait abandons the reconnect", async () => {
    const socket = await connect();
    socket.drop();
    await vi.advanceTimersByTimeAsync(500);
    await service.stop();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(requestTimes()).toBe(1);
    expect(statuses.at(-1)).toBe("stopped");
    expect(service.isActive()).toBe(false);
  });

  it("a stop during the attempt leaves no session open", async () => {
    const socket = await connect();
    socket.drop();
    await vi.advanceTimersByTimeAsync(1000);
    await service.stop();
    lastSocket().open();
    await settle();
    expect(lastSocket().closedWith?.code).toBe(1000);
    expect(service.isActive()).toBe(false);
    expect(statuses.at(-1)).toBe("stopped");
  });
});

describe("messages", () => {
  const transcript = (data: Record<string, unknown>) =>
    JSON.stringify({ type: "transcript", data });

  it("names speakers in order of first appearance and drops blank utterances", async () => {
    const socket = await connect();
    socket.message(transcript({ is_final: false, utterance: { text: "  hello ", channel: 3 } }));
    socket.message(transcript({ is_final: true, utterance: { text: "hi there", channel: 0 } }));
    socket.message(transcript({ is_final: true, utterance: { text: "   ", channel: 5 } }));
    socket.message(transcript({ is_final: true, utterance: { text: "", channel: 5 } }));
    socket.message(transcript({ is_final: true, utterance: { text: "again", channel: 3 } }));
    socket.message(transcript({ is_final: true, utterance: { text: "no channel" } }));
    socket.message(transcript({ is_final: true, utterance: { text: "odd", channel: "x" } }));
    expect(partials.map((c) => [c.speaker, c.text, c.isFinal])).toEqual([
      ["Speaker 1", "hello", false],
    ]);
    expect(finals.map((c) => [c.speaker, c.text])).toEqual([
      ["Speaker 2", "hi there"],
      ["Speaker 1", "again"],
      ["Speaker 2", "no channel"],
      ["Speaker 2", "odd"],
    ]);
    expect(finals[0]!.timestamp).toBe(Date.now());
  });

  it("drops text that is not JSON, binary frames and other types", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const socket = await connect();
    const long = "x".repeat(300);
    socket.message(long);
    expect(warn).toHaveBeenCalledWith("[Gladia] Received non-JSON WS message:", "x".repeat(200));
    socket.message(new ArrayBuffer(8));
    socket.message(JSON.stringify({ type: "audio_chunk", data: { utterance: { text: "no" } } }));
    socket.message("null");
    expect(partials).toEqual([]);
    expect(finals).toEqual([]);
  });

  describe("translations", () => {
    let events: { type: string; detail: TranslationSegment }[];
    const listen = (event: Event) =>
      events.push({ type: event.type, detail: (event as CustomEvent<TranslationSegment>).detail });

    beforeEach(() => {
      events = [];
      window.addEventListener("translation-partial", listen);
      window.addEventListener("translation-final", listen);
    });
    afterEach(() => {
      window.removeEventListener("translation-partial", listen);
      window.removeEventListener("translation-final", listen);
    });

    it.each([
      {
        name: "translated_text with original_utterance",
        data: {
          translated_text: " Bonjour ",
          original_utterance: { text: " Hello ", channel: 2 },
          is_final: true,
        },
        want: { text: "Bonjour", original_text: "Hello", is_final: true },
      },
      {
        name: "a blank translated_text, then the first usable entry of translations",
        data: {
          translated_text: "   ",
          translations: ["x", { lang: "fr" }, { text: "  " }, { text: " Salut " }],
          original_text: "Hi",
        },
        want: { text: "Salut", original_text: "Hi", is_final: false },
      },
      {
        name: "translated_utterance, original from utterance",
        data: { translated_utterance: { text: "Hola" }, utterance: { text: " Hello " } },
        want: { text: "Hola", original_text: "Hello", is_final: false },
      },
      {
        name: "no original at all",
        data: { translated_text: "Ciao", is_final: "true" },
        want: { text: "Ciao", original_text: "Ciao", is_final: false },
      },
    ])("$name", async ({ data, want }) => {
      setTranslation(true, "fr");
      const socket = await connect();
      socket.message(JSON.stringify({ type: "translation", data }));
      expect(segments).toHaveLength(1);
      expect(segments[0]).toMatchObject({ ...want, cache_hit: false });
      expect(events.map((e) => e.type)).toEqual([
        want.is_final ? "translation-final" : "translation-partial",
      ]);
      expect(events[0]!.detail).toEqual(segments[0]);
      expect(translationFinals).toHaveLength(want.is_final ? 1 : 0);
    });

    it("reads the message itself without data, and drops one with no translated text", async () => {
      setTranslation(true, "de");
      const socket = await connect();
      socket.message(JSON.stringify({ type: "translation", translated_text: "Hallo" }));
      socket.message(JSON.stringify({ type: "translation", data: { translated_text: " " } }));
      expect(segments.map((s) => s.text)).toEqual(["Hallo"]);
    });

    it.each([
      { name: "the payload's channel", data: { channel: 4, utterance: { channel: 9 } } },
      { name: "the channel of data in the payload", data: { data: { channel: 4 } } },
      { name: "the utterance's", data: { channel: Number.NaN, utterance: { channel: 4 } } },
      { name: "the original utterance's", data: { original_utterance: { text: "a", channel: 4 } } },
    ])("names the speaker from $name", async ({ data }) => {
      setTranslation(true, "de");
      const socket = await connect();
      socket.message(transcript({ is_final: true, utterance: { text: "first", channel: 7 } }));
      socket.message(
        JSON.stringify({ type: "translation", data: { translated_text: "t", ...data } }),
      );
      socket.message(JSON.stringify({ type: "translation", data: { translated_text: "u" } }));
      expect(segments.map((s) => s.speaker)).toEqual(["Speaker 2", "Speaker 3"]);
    });

    it("emits the translation an utterance carries, before its caption", async () => {
      setTranslation(true, "fr");
      const socket = await connect();
      const order: string[] = [];
      window.addEventListener("translation-final", () => order.push("translation"));
      service.configure({ ...callbacks(), onFinal: () => order.push("caption") });
      socket.message(
        transcript({
          is_final: true,
          utterance: { text: " Good morning ", channel: 1, translations: [{ text: "Bonjour" }] },
        }),
      );
      expect(segments).toEqual([
        {
          text: "Bonjour",
          original_text: "Good morning",
          is_final: true,
          timestamp: Date.now(),
          cache_hit: false,
          speaker: "Speaker 1",
        },
      ]);
      expect(order).toEqual(["translation", "caption"]);
    });

    it("drops translations when the session asked for none", async () => {
      const socket = await connect();
      socket.message(JSON.stringify({ type: "translation", data: { translated_text: "Hallo" } }));
      socket.message(
        transcript({ is_final: true, utterance: { text: "x", translated_text: "y" } }),
      );
      expect(segments).toEqual([]);
      expect(events).toEqual([]);
      expect(finals).toHaveLength(1);
    });
  });
});

// Browser tests of the built interface (web/dist) in Debian's Chromium: a static server of ours
// on 127.0.0.1 with the desktop core's content-security policy, the REST services answered by
// route handlers, and a fake of the desktop core's bridge injected before the page's scripts.
// Every request that is not loopback and not answered by a handler is aborted.
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import {
  chromium,
  type Browser,
  type BrowserContext,
  type Page,
  type Request,
  type Route,
} from "playwright-core";
// @ts-expect-error plain ES module shared with the build
import * as webSettings from "../scripts/settings.mjs";
import type { EventName, Events } from "../src/lib/native/events";
import { CHUNK_BYTES_HEADER, CHUNK_BYTES_PATH } from "../src/lib/native/chunks";
import type { FakeAnswers } from "../src/test/bridgeAnswers";

const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
// The built interface under test: web/dist, or the folder QUORVEL_WEB_OUT names (the build for
// the local stand-in of the cloud, with QUORVEL_WEB_SETTINGS naming its settings, is
// web/dist-local-cloud; its policy then admits the stand-in's origin like any configured base).
const distName = process.env.QUORVEL_WEB_OUT?.trim() || "dist";
const distDir = path.join(webDir, distName);

export const CHROMIUM_PATH = "/usr/bin/chromium";
const CHROMIUM_ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export const settings: Record<string, string> = webSettings.loadSettings(
  webSettings.settingsFile(),
);

const MIME: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".json": "application/json",
  ".woff2": "font/woff2",
};

/** The desktop core's settings, compiled into it: they list the directives of its policy. */
export const CORE_SETTINGS_FILE: string = webSettings.CORE_SETTINGS_FILE;

/** The directives of the core's policy in the order it serves them, before it adds to any. */
export function corePolicyDirectives(): [name: string, value: string][] {
  const core = JSON.parse(readFileSync(CORE_SETTINGS_FILE, "utf8")) as {
    content_security_policy: [string, string][];
  };
  return core.content_security_policy;
}

/** The built scripts' hash sources, which the core adds to script-src (written beside `dir`). */
export function builtScriptHashes(dir = distDir): string[] {
  return JSON.parse(readFileSync(`${dir}-meta/csp-hashes.json`, "utf8"));
}

/** The wss: origin beside the speech service's https: one. */
export function speechSocketOrigin(base: string): string {
  return `wss://${new URL(base).host}`;
}

/** The telemetry hosts the core's connect-src admits, from the settings the core is built with. */
export function telemetrySources(): string[] {
  const domains = webSettings.telemetryDomains() as Record<string, string>;
  return Object.values(domains).map((domain) => `https://*.${domain}`);
}

/**
 * The policy the desktop core serves, directive by directive from its own list; connect-src
 * admits the configured services rather than the core's fixed hosts, and the core's telemetry
 * domains as the core itself does.
 */
function contentSecurityPolicy(dir: string): string {
  const maker = new URL(settings.WEB_BASE_URL ?? "https://quorvel.example");
  const origins = new Set<string>([maker.origin, `https://*.${maker.host}`]);
  for (const [key, value] of Object.entries(settings)) {
    if (key.endsWith("_BASE_URL") && value) origins.add(new URL(value).origin);
  }
  // The speech session's socket goes to the same host as its session request.
  if (settings.GLADIA_API_BASE_URL) origins.add(speechSocketOrigin(settings.GLADIA_API_BASE_URL));
  for (const origin of telemetrySources()) origins.add(origin);
  const added: Record<string, string[]> = {
    "script-src": builtScriptHashes(dir),
    "connect-src": [...origins],
  };
  return corePolicyDirectives()
    .map(([name, value]) => [name, value, ...(added[name] ?? [])].join(" "))
    .join("; ");
}

/**
 * Serves built pages (web/dist unless `dir` names another build, such as the kit's test pages)
 * with the policy the core would serve them with.
 */
export async function startStaticServer(
  dir = distDir,
): Promise<{ server: Server; origin: string }> {
  if (!existsSync(path.join(dir, "index.html"))) {
    throw new Error(
      dir === distDir
        ? `web/${distName} is missing: run \`npm run build\` first`
        : `${dir} holds no built page`,
    );
  }
  const policy = contentSecurityPolicy(dir);
  const server = createServer((req, res) => {
    const url = new URL(req.url ?? "/", "http://127.0.0.1");
    let file = path.normalize(path.join(dir, decodeURIComponent(url.pathname)));
    // Below the folder itself: its "-meta" sibling shares the folder's name as a prefix.
    if (!file.startsWith(dir + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    // Client-side routes have no extension: they all load the page, as in the desktop core.
    if (url.pathname === "/" || !path.extname(url.pathname)) file = path.join(dir, "index.html");
    if (!existsSync(file)) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("Not found");
      return;
    }
    res.writeHead(200, {
      "Content-Type": MIME[path.extname(file)] ?? "application/octet-stream",
      "Content-Security-Policy": policy,
      "Cache-Control": "no-store",
    });
    res.end(readFileSync(file));
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return { server, origin: `http://127.0.0.1:${port}` };
}

/** Chromium's stand-ins for a screen and a microphone, granted without a prompt. */
export const FAKE_MEDIA_ARGS = [
  "--use-fake-ui-for-media-stream",
  "--use-fake-device-for-media-stream",
];

export async function launchBrowser(
  extraArgs: string[] = [],
): Promise<{ browser: Browser; close: () => Promise<void> }> {
  // A fresh profile folder for every run; nothing is kept between runs.
  const profile = mkdtempSync(path.join(tmpdir(), "qai-e2e-"));
  const browser = await chromium.launch({
    executablePath: CHROMIUM_PATH,
    headless: true,
    args: [...CHROMIUM_ARGS, ...extraArgs, `--disk-cache-dir=${profile}/cache`],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// --- the fake bridge -------------------------------------------------------------------------

export interface FakeIpcOptions {
  /** Tokens the fake core holds at start (as restored from its token file). */
  tokens?: { accessToken: string; refreshToken?: string };
  /** Local-storage entries present before the page's first script runs. */
  storage?: Record<string, string>;
}

export interface IpcCall {
  cmd: string;
  args: Record<string, unknown>;
}

interface Envelope {
  ok: boolean;
  value?: unknown;
  error?: string;
}

declare global {
  interface Window {
    __fakeIpc: {
      calls: IpcCall[];
      emit(event: string, payload: unknown): void;
      listenerCount(event: string): number;
      /** A call that came by the byte path, answered by the bridge's invoke as an envelope. */
      byteCall(cmd: string, args: Record<string, unknown>): Promise<Envelope>;
      /**
       * Adds answers to the fake core's table (from a suite's own init script, which runs after
       * this one); their calls are kept in `calls` like the others.
       */
      answer(answers: FakeAnswers): void;
    };
  }
}

type IpcInvoke = (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;

/** Runs in the page before any of its scripts: the bridge's shape with the account commands. */
function fakeIpcScript(options: FakeIpcOptions) {
  if (options.storage && !sessionStorage.getItem("__seeded")) {
    for (const [key, value] of Object.entries(options.storage)) localStorage.setItem(key, value);
    sessionStorage.setItem("__seeded", "1");
  }
  const tokens: {
    accessToken: string | null;
    refreshToken: string | null;
    authApiBaseUrl: string | null;
  } = {
    accessToken: options.tokens?.accessToken ?? null,
    refreshToken: options.tokens?.refreshToken ?? null,
    authApiBaseUrl: null,
  };
  const calls: IpcCall[] = [];
  const listeners = new Map<string, Set<(event: { event: string; payload: unknown }) => void>>();
  const headers = () =>
    tokens.accessToken
      ? { "Content-Type": "application/json", Authorization: `Bearer ${tokens.accessToken}` }
      : null;
  const commands: FakeAnswers = {
    get_auth_headers: () => headers(),
    update_auth_tokens: (args) => {
      tokens.accessToken = args.accessToken ?? null;
      tokens.refreshToken = args.refreshToken ?? null;
      tokens.authApiBaseUrl = args.authApiBaseUrl ?? null;
      return null;
    },
    clear_auth_tokens: () => {
      tokens.accessToken = tokens.refreshToken = tokens.authApiBaseUrl = null;
      return null;
    },
    refresh_auth_and_get_headers: () => {
      throw "No auth API URL";
    },
    "plugin:opener|open_url": () => null,
    "plugin:dialog|message": () => null,
  };
  window.__fakeIpc = {
    calls,
    emit(event, payload) {
      for (const handler of listeners.get(event) ?? []) handler({ event, payload });
    },
    listenerCount: (event) => listeners.get(event)?.size ?? 0,
    answer: (answers) => Object.assign(commands, answers),
    // Looked up at call time: a suite may wrap the bridge's invoke with commands of its own.
    byteCall: (cmd, args) =>
      (window as unknown as { __QUORVEL_IPC__: { invoke: IpcInvoke } }).__QUORVEL_IPC__
        .invoke(cmd, args)
        .then(
          (value) => ({ ok: true, value: value ?? null }),
          (error: unknown) => ({ ok: false, error: String(error) }),
        ),
  };
  (window as unknown as { __QUORVEL_IPC__: unknown }).__QUORVEL_IPC__ = {
    invoke(cmd: string, args: Record<string, unknown> = {}) {
      calls.push({ cmd, args: JSON.parse(JSON.stringify(args)) });
      // Looked up by the name the page sent, which the table's type cannot know.
      const command = (commands as Record<string, ((args: unknown) => unknown) | undefined>)[cmd];
      if (!command) return Promise.reject(`Command ${cmd} not found`);
      try {
        return Promise.resolve(command(args));
      } catch (error) {
        return Promise.reject(error);
      }
    },
    listen(event: string, handler: (event: { event: string; payload: unknown }) => void) {
      const set = listeners.get(event) ?? new Set();
      set.add(handler);
      listeners.set(event, set);
      return Promise.resolve(() => set.delete(handler));
    },
    os: { platform: "linux", arch: "x86_64", version: "6.1", family: "unix", locale: "en-US" },
  };
}

// --- the core's byte path -----------------------------------------------------------------------

/** One call that came by the byte path, with the bytes of its `key` argument as sent. */
export interface ByteCall {
  cmd: string;
  args: Record<string, unknown>;
  key: string;
  /** The body cut by the call's sizes; without sizes, the whole body as one part. */
  parts: Buffer[];
}

const OWN_PAGES_ONLY = "The command bridge is only available to the application's own pages";
const MALFORMED = "Malformed bridge message";

/**
 * Answers a POST to the byte path as the core does: only the page's own same-origin request with
 * the marker header, the call in the query and the bytes in the body. The fake bridge's invoke
 * then runs the command with each byte part as `{ byteLength }`: the bytes stay here, in `calls`.
 */
async function answerByteCall(request: Request, calls: ByteCall[]): Promise<Envelope> {
  const url = new URL(request.url());
  const headers = await request.allHeaders();
  const referer = headers.referer ? new URL(headers.referer).origin : "";
  const marker = Object.entries(CHUNK_BYTES_HEADER)[0]!;
  if (
    request.method() !== "POST" ||
    headers[marker[0].toLowerCase()] !== marker[1] ||
    referer !== url.origin ||
    (headers.origin !== undefined && headers.origin !== url.origin)
  )
    return { ok: false, error: OWN_PAGES_ONLY };
  let call: { cmd?: unknown; args?: unknown; key?: unknown; sizes?: unknown };
  try {
    call = JSON.parse(url.searchParams.get("call") ?? "");
  } catch {
    return { ok: false, error: MALFORMED };
  }
  const body = request.postDataBuffer() ?? Buffer.alloc(0);
  const sizes = call.sizes;
  if (
    typeof call.cmd !== "string" ||
    typeof call.key !== "string" ||
    (sizes !== undefined &&
      (!Array.isArray(sizes) ||
        !sizes.every((n) => Number.isInteger(n) && n >= 0) ||
        sizes.reduce((a: number, n: number) => a + n, 0) !== body.length))
  )
    return { ok: false, error: MALFORMED };
  const parts: Buffer[] = [];
  if (Array.isArray(sizes)) {
    let at = 0;
    for (const n of sizes as number[]) parts.push(body.subarray(at, (at += n)));
  } else {
    parts.push(body);
  }
  const args = { ...((call.args as Record<string, unknown> | undefined) ?? {}) };
  calls.push({ cmd: call.cmd, args, key: call.key, parts });
  const lengths = parts.map((p) => ({ byteLength: p.length }));
  args[call.key] = Array.isArray(sizes) ? lengths : lengths[0];
  return request
    .frame()
    .page()
    .evaluate(([cmd, a]) => window.__fakeIpc.byteCall(cmd, a), [call.cmd, args] as const);
}

// --- the REST services ------------------------------------------------------------------------

export interface ApiRequest {
  method: string;
  path: string;
  headers: Record<string, string>;
  body: unknown;
  /** The origin the request went to. */
  origin: string;
  /** The body's bytes as sent (a compressed body is no text). */
  bytes: Buffer | null;
}

/**
 * A handler's answer: a JSON body (the default, `{}` when none is given), a body sent as the
 * text given (empty, or not JSON), or no answer at all: the connection fails with the given
 * network error.
 */
export type ApiAnswer =
  | { status?: number; body?: unknown }
  | { status?: number; text: string; contentType?: string }
  | { abort: NetworkError };

/** Playwright's names of the network errors a route can end a request with. */
export type NetworkError =
  | "aborted"
  | "connectionclosed"
  | "connectionfailed"
  | "connectionrefused"
  | "connectionreset"
  | "failed"
  | "timedout";

/** Answers one request; an answer that takes a while keeps the request waiting meanwhile. */
export type ApiHandler = (request: ApiRequest) => ApiAnswer | Promise<ApiAnswer>;

/** The service took it and answers nothing: 204 without a body. */
export const noContent = (): ApiAnswer => ({ status: 204, text: "" });

/** A JSON answer whose body is empty. */
export const emptyBody = (status = 200): ApiAnswer => ({
  status,
  text: "",
  contentType: "application/json",
});

/** What a proxy in front of a service answers: a page, not JSON. */
export const notJson = (
  status = 200,
  text = "<html><body><h1>502 Bad Gateway</h1></body></html>",
): ApiAnswer => ({ status, text, contentType: "text/html" });

/** No answer: the connection ends with the network error. */
export const aborted = (error: NetworkError = "connectionreset"): ApiAnswer => ({ abort: error });

/** Answers as `handler` does, `ms` milliseconds after the request arrived. */
export function delayed(ms: number, handler: ApiHandler): ApiHandler {
  return async (request) => {
    await new Promise((resolve) => setTimeout(resolve, ms));
    return handler(request);
  };
}

export interface HeldHandler {
  /** Keeps every request waiting until `release`; after it, answers at once. */
  handler: ApiHandler;
  /** The requests that reached the handler so far, in order. */
  requests: ApiRequest[];
  /** Resolves with the first request, once it arrived. */
  arrived: Promise<ApiRequest>;
  /** Lets the waiting requests (and every later one) have `handler`'s answer. */
  release(): void;
}

/** A handler whose answer waits until the test releases it. */
export function held(answer: ApiHandler): HeldHandler {
  let release!: () => void;
  const released = new Promise<void>((resolve) => (release = resolve));
  let arrive!: (request: ApiRequest) => void;
  const arrived = new Promise<ApiRequest>((resolve) => (arrive = resolve));
  const requests: ApiRequest[] = [];
  return {
    handler: async (request) => {
      requests.push(request);
      arrive(request);
      await released;
      return answer(request);
    },
    requests,
    arrived,
    release,
  };
}

const CORS_HEADERS = {
  "Access-Control-Allow-Origin": "*",
  "Access-Control-Allow-Headers": "Content-Type, Authorization, verify-secret-key",
  "Access-Control-Allow-Methods": "*",
};

/** Gives the route the handler's answer; a page that went away meanwhile takes none. */
async function answerRoute(route: Route, answer: ApiAnswer): Promise<void> {
  const sent =
    "abort" in answer
      ? route.abort(answer.abort)
      : "text" in answer
        ? route.fulfill({
            status: answer.status ?? 200,
            headers: {
              ...CORS_HEADERS,
              ...(answer.contentType ? { "Content-Type": answer.contentType } : {}),
            },
            body: answer.text,
          })
        : route.fulfill({
            status: answer.status ?? 200,
            contentType: "application/json",
            headers: CORS_HEADERS,
            body: JSON.stringify(answer.body ?? {}),
          });
  await sent.catch(() => {});
}

export interface TestPage {
  page: Page;
  context: BrowserContext;
  /** Requests that reached a handler, in order. */
  api: ApiRequest[];
  /** Requests aborted because they would have left the machine. */
  blocked: string[];
  /** Script errors and policy violations seen in the page. */
  problems: string[];
  /** Every console line of the page. */
  console: string[];
  /** Calls that came by the core's byte path, in order. */
  byteCalls: ByteCall[];
  calls(): Promise<IpcCall[]>;
  /** Delivers one of the core's events with its payload. */
  emit<E extends EventName>(event: E, payload: Events[E]): Promise<void>;
  close(): Promise<void>;
}

function isLoopback(url: URL): boolean {
  return url.hostname === "127.0.0.1" || url.hostname === "localhost" || url.hostname === "[::1]";
}

/**
 * Opens a page with the fake bridge and the REST handlers ("METHOD /path/below/the/host"); a
 * handler keyed "METHOD https://host/*" answers every path of that origin that no other answers.
 */
export async function openPage(
  browser: Browser,
  handlers: Record<string, ApiHandler>,
  options: FakeIpcOptions & { locale?: string; userAgent?: string } = {},
): Promise<TestPage> {
  const context = await browser.newContext({
    locale: options.locale ?? "en-US",
    serviceWorkers: "block",
    ...(options.userAgent ? { userAgent: options.userAgent } : {}),
  });
  const api: ApiRequest[] = [];
  const blocked: string[] = [];
  const problems: string[] = [];
  const consoleLines: string[] = [];
  const byteCalls: ByteCall[] = [];
  await context.route("**/*", async (route, request: Request) => {
    const url = new URL(request.url());
    if (isLoopback(url) && url.pathname === CHUNK_BYTES_PATH) {
      let envelope: Envelope;
      try {
        envelope = await answerByteCall(request, byteCalls);
      } catch {
        // The page went away while its call was answered: nobody waits for the answer.
        return route.abort().catch(() => {});
      }
      return route.fulfill({ contentType: "application/json", body: JSON.stringify(envelope) });
    }
    if (isLoopback(url) && (url.protocol === "http:" || url.protocol === "ws:"))
      return route.continue();
    const key = `${request.method()} ${url.pathname}`;
    const handler = handlers[key] ?? handlers[`${request.method()} ${url.origin}/*`];
    if (!handler) {
      blocked.push(`${request.method()} ${url.origin}${url.pathname}`);
      return route.abort("blockedbyclient");
    }
    const text = request.postData();
    let body: unknown = text;
    try {
      body = text ? JSON.parse(text) : undefined;
    } catch {
      // not JSON: kept as text
    }
    const entry: ApiRequest = {
      method: request.method(),
      path: url.pathname + url.search,
      headers: await request.allHeaders(),
      body,
      origin: url.origin,
      bytes: request.postDataBuffer(),
    };
    api.push(entry);
    return answerRoute(route, await handler(entry));
  });
  await context.addInitScript(fakeIpcScript, {
    ...(options.tokens ? { tokens: options.tokens } : {}),
    ...(options.storage ? { storage: options.storage } : {}),
  });
  const page = await context.newPage();
  page.on("pageerror", (error) => problems.push(`pageerror: ${error.message}`));
  page.on("console", (message) => {
    consoleLines.push(message.text());
    if (/Content Security Policy|Refused to/i.test(message.text()))
      problems.push(`csp: ${message.text()}`);
  });
  return {
    page,
    context,
    api,
    blocked,
    problems,
    console: consoleLines,
    byteCalls,
    calls: () => page.evaluate(() => window.__fakeIpc.calls),
    emit: (event, payload) =>
      page.evaluate(([e, p]) => window.__fakeIpc.emit(e as string, p), [event, payload] as const),
    close: () => context.close(),
  };
}

/** Path of a configured service base below its host, for handler keys. */
export function servicePath(key: string, rest: string): string {
  return new URL(settings[key] ?? "").pathname.replace(/\/+$/, "") + rest;
}

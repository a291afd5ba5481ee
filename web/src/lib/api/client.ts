// REST client for the maker's services: header sets, time-out, one shared token refresh.
import { translate } from "../../i18n";
import { invoke } from "../native";
import { config } from "../settings";

export type HeaderMap = Record<string, string>;

export interface ApiFetchOptions extends RequestInit {
  /** No authorised headers and no refresh on a 401. */
  skipAuth?: boolean;
  /** Lowest-precedence headers. */
  customHeaders?: HeaderMap;
  /** Milliseconds; 0 or less means none. Default 30,000. */
  timeout?: number;
}

export const DEFAULT_TIMEOUT_MS = 30_000;
const JSON_TYPE: HeaderMap = { "Content-Type": "application/json" };

/** A request that was aborted by its time-out (or by the caller's own signal). */
export class RequestTimeoutError extends Error {
  override readonly name = "RequestTimeoutError";
  readonly timeoutSeconds: number;
  constructor(timeoutMs: number) {
    const timeoutSeconds = Math.round(timeoutMs / 1000);
    super(translate("error_request_timeout", { timeoutSeconds }));
    this.timeoutSeconds = timeoutSeconds;
  }
}

export function isRequestTimeout(error: unknown): error is RequestTimeoutError {
  return error instanceof RequestTimeoutError;
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function stringEntries(value: Record<string, unknown>): HeaderMap {
  const out: HeaderMap = {};
  for (const [name, v] of Object.entries(value)) if (typeof v === "string") out[name] = v;
  return out;
}

function sharedKeyHeader(): HeaderMap {
  const key = config().API_VERIFY_SECRET_KEY;
  return key ? { "verify-secret-key": key } : {};
}

/** JSON type, the shared request key, then the core's authorisation; later entries win. */
export async function buildAuthHeaders(): Promise<HeaderMap> {
  let native: HeaderMap = {};
  try {
    const answer: unknown = await invoke("get_auth_headers", {});
    if (isPlainObject(answer)) native = stringEntries(answer);
  } catch {
    // no authorisation: the request goes out without it
  }
  return { ...JSON_TYPE, ...sharedKeyHeader(), ...native };
}

export function buildPublicHeaders(): HeaderMap {
  return { ...JSON_TYPE, ...sharedKeyHeader() };
}

export async function refreshAuthHeaders(): Promise<HeaderMap> {
  const answer: unknown = await invoke("refresh_auth_and_get_headers", {});
  return isPlainObject(answer) ? stringEntries(answer) : {};
}

let refreshInFlight: Promise<HeaderMap> | null = null;

/** Every 401 that arrives while a refresh runs waits for that same refresh. */
function sharedRefresh(): Promise<HeaderMap> {
  if (!refreshInFlight) {
    const running = refreshAuthHeaders();
    refreshInFlight = running;
    const settle = () => {
      if (refreshInFlight === running) refreshInFlight = null;
    };
    running.then(settle, settle);
  }
  return refreshInFlight;
}

/**
 * The authorised header set with fresh authorisation, through the one shared refresh: for the
 * resend after a 401, also of requests that do not pass through apiFetch.
 */
export async function buildRefreshedAuthHeaders(): Promise<HeaderMap> {
  const fresh = await sharedRefresh();
  return { ...JSON_TYPE, ...sharedKeyHeader(), ...fresh };
}

function serviceBases(): string[] {
  const c = config();
  return [
    c.AUTH_API_BASE_URL,
    c.STORAGE_API_BASE_URL,
    c.SUMMARY_API_BASE_URL,
    c.CALENDAR_API_BASE_URL,
    c.SUBSCRIPTION_API_BASE_URL,
    c.INSIGHTS_API_BASE_URL,
  ].filter(Boolean);
}

/**
 * True when the address lies under one of the configured service bases. Only those get the
 * bearer token and the shared key; any other address is sent without them.
 */
export function isMakerServiceUrl(url: string): boolean {
  let target: URL;
  try {
    target = new URL(url, window.location.href);
  } catch {
    return false;
  }
  return serviceBases().some((base) => {
    const b = new URL(base);
    if (b.protocol !== target.protocol || b.host !== target.host) return false;
    const prefix = b.pathname.replace(/\/+$/, "");
    return prefix === "" || target.pathname === prefix || target.pathname.startsWith(prefix + "/");
  });
}

function mergeHeaders(...layers: (HeadersInit | undefined)[]): Headers {
  const merged = new Headers();
  for (const layer of layers) {
    if (!layer) continue;
    new Headers(layer).forEach((value, name) => merged.set(name, value));
  }
  return merged;
}

function isAbort(error: unknown): boolean {
  return (error as { name?: unknown } | null)?.name === "AbortError";
}

/** One send under its own timer (unless the caller brought a signal). */
async function send(
  url: string,
  init: RequestInit,
  callerSignal: AbortSignal | undefined,
  timeout: number,
): Promise<Response> {
  let controller: AbortController | undefined;
  let timer: ReturnType<typeof setTimeout> | undefined;
  if (!callerSignal && timeout > 0) {
    controller = new AbortController();
    const c = controller;
    timer = setTimeout(() => c.abort(), timeout);
  }
  const signal = callerSignal ?? controller?.signal ?? null;
  try {
    return await fetch(url, { ...init, signal });
  } catch (error) {
    if (isAbort(error) || controller?.signal.aborted) throw new RequestTimeoutError(timeout);
    throw error;
  } finally {
    if (timer !== undefined) clearTimeout(timer);
  }
}

/** Answers the HTTP response, also for error statuses; never reads the body. */
export async function apiFetch(url: string, options: ApiFetchOptions = {}): Promise<Response> {
  const { skipAuth = false, customHeaders, timeout = DEFAULT_TIMEOUT_MS, ...init } = options;
  const callerSignal = init.signal ?? undefined;
  const authorised = !skipAuth && isMakerServiceUrl(url);
  const multipart = typeof FormData !== "undefined" && init.body instanceof FormData;

  const headers = mergeHeaders(
    customHeaders,
    authorised ? await buildAuthHeaders() : undefined,
    init.headers,
  );
  if (multipart) headers.delete("Content-Type");

  const first = await send(url, { ...init, headers }, callerSignal, timeout);
  if (!authorised || first.status !== 401) return first;

  try {
    const retryHeaders = mergeHeaders(
      customHeaders,
      await buildRefreshedAuthHeaders(),
      init.headers,
    );
    if (multipart) retryHeaders.delete("Content-Type");
    return await send(url, { ...init, headers: retryHeaders }, callerSignal, timeout);
  } catch (error) {
    console.error("Token refresh failed:", error);
    return first;
  }
}

export function apiGet(url: string, options: ApiFetchOptions = {}): Promise<Response> {
  return apiFetch(url, { ...options, method: "GET" });
}

export function apiDelete(url: string, options: ApiFetchOptions = {}): Promise<Response> {
  return apiFetch(url, { ...options, method: "DELETE" });
}

function withJsonBody(method: string, body: unknown, options: ApiFetchOptions): ApiFetchOptions {
  const out: ApiFetchOptions = { ...options, method };
  if (body !== undefined) out.body = JSON.stringify(body);
  return out;
}

export function apiPost(
  url: string,
  body?: unknown,
  options: ApiFetchOptions = {},
): Promise<Response> {
  return apiFetch(url, withJsonBody("POST", body, options));
}

export function apiPut(
  url: string,
  body?: unknown,
  options: ApiFetchOptions = {},
): Promise<Response> {
  return apiFetch(url, withJsonBody("PUT", body, options));
}

/** The body of a failed answer as JSON, or an empty object. */
export async function readErrorBody(response: Response): Promise<Record<string, unknown>> {
  try {
    const parsed: unknown = await response.json();
    return isPlainObject(parsed) ? parsed : {};
  } catch {
    return {};
  }
}

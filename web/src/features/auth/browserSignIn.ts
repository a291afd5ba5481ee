// Browser sign-in: the address opened for each provider, and the one pending sign-in that a
// returning link may complete. A link is acted on only while a sign-in started here is
// pending, its state must match when it carries one, and it is used up by the first delivery
// (the same link may arrive on both deep-link channels).
import { config } from "../../lib/settings";
import type { OAuthProvider } from "./types";

export const AUTH_RESULT_LINK = "quorvel://quorvel.desktop/auth/result";
const GOOGLE_AUTH_ENDPOINT = "https://accounts.google.com/o/oauth2/v2/auth";

export function randomState(): string {
  const part = () => Math.random().toString(36).slice(2, 15);
  return part() + part();
}

export function buildGoogleAuthUrl(state: string): string {
  const c = config();
  const query = new URLSearchParams([
    ["client_id", c.GOOGLE_CLIENT_ID],
    ["redirect_uri", c.GOOGLE_REDIRECT_URI],
    ["response_type", "code"],
    ["scope", "openid profile email"],
    ["access_type", "offline"],
    ["prompt", "consent"],
    ["state", state],
  ]);
  return `${GOOGLE_AUTH_ENDPOINT}?${query.toString()}`;
}

export function authorisationUrl(provider: OAuthProvider, state: string): string {
  const base = config().AUTH_API_BASE_URL;
  if (provider === "google") return buildGoogleAuthUrl(state);
  if (provider === "apple") return `${base}/auth/oauth/apple`;
  return `${base}/auth/oauth/microsoft?platform=desktop`;
}

interface PendingSignIn {
  provider: OAuthProvider;
  /** Only the Google address carries a state of ours. */
  state: string | null;
}

let pending: PendingSignIn | null = null;

/** Starts (or restarts) a browser sign-in and answers the address to open. */
export function beginBrowserSignIn(provider: OAuthProvider): string {
  const state = randomState();
  pending = { provider, state: provider === "google" ? state : null };
  return authorisationUrl(provider, state);
}

export function cancelBrowserSignIn(): void {
  pending = null;
}

export function isBrowserSignInPending(): boolean {
  return pending !== null;
}

export type AuthResult =
  | { kind: "error"; error: string }
  | { kind: "no-code" }
  | { kind: "code"; code: string; provider: string | undefined };

export type LinkVerdict =
  { kind: "not-auth" } | { kind: "ignored"; reason: "no-pending" | "state-mismatch" } | AuthResult;

/** The first sign-in result link of a deep-link payload, or undefined. */
export function findAuthResultLink(payload: unknown): string | undefined {
  if (!Array.isArray(payload)) return undefined;
  return payload.find(
    (item): item is string => typeof item === "string" && item.includes(AUTH_RESULT_LINK),
  );
}

/** Judges one delivery; an accepted link ends the pending sign-in. */
export function takeAuthResult(payload: unknown): LinkVerdict {
  const link = findAuthResultLink(payload);
  if (link === undefined) return { kind: "not-auth" };
  if (!pending) return { kind: "ignored", reason: "no-pending" };

  let query: URLSearchParams | null;
  try {
    query = new URL(link).searchParams;
  } catch {
    query = null;
  }
  const state = query?.get("state") ?? null;
  if (state !== null && pending.state !== null && state !== pending.state) {
    return { kind: "ignored", reason: "state-mismatch" };
  }
  pending = null;

  const error = query?.get("error");
  if (error) return { kind: "error", error };
  const code = query?.get("code");
  if (!code) return { kind: "no-code" };
  return { kind: "code", code, provider: query?.get("provider") ?? undefined };
}

// The sign-in as the interface keeps it: the user record in local storage and in the
// server-state cache, the tokens in the desktop core.
import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../lib/api/keys";
import { invoke } from "../../lib/native";
import { config } from "../../lib/settings";
import { SIGN_IN_KEYS, storage, STORAGE_KEYS } from "../../lib/storageKeys";
import { AuthService } from "./authService";
import type { User } from "./types";

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The user of a service answer: the first present of data.user, user, data, the answer. */
export function userFromAnswer(body: unknown): User | null {
  if (!isObject(body)) return null;
  const data = body.data;
  const candidates = [isObject(data) ? data.user : undefined, body.user, data, body];
  const found = candidates.find((c) => isObject(c));
  return found ? (found as User) : null;
}

export function isUser(value: unknown): value is User {
  return isObject(value);
}

/** Drops every cached answer of the previous user; the session entry itself stays. */
export function clearServerState(queryClient: QueryClient): void {
  queryClient.removeQueries({
    predicate: (query) => query.queryKey[0] !== queryKeys.session()[0],
  });
  queryClient.getMutationCache().clear();
}

export function rememberUser(user: User): void {
  storage.set(STORAGE_KEYS.userInfo, JSON.stringify(user));
}

/** Stores the user, then hands the tokens to the core; rejects with the core's text. */
export async function storeSignIn(
  user: User,
  accessToken?: string,
  refreshToken?: string,
): Promise<void> {
  rememberUser(user);
  await invoke("update_auth_tokens", {
    accessToken: accessToken ?? null,
    refreshToken: refreshToken ?? null,
    authApiBaseUrl: config().AUTH_API_BASE_URL,
  });
}

/** Removes the sign-in keys, every cached answer, and the core's tokens. */
export async function clearSignIn(queryClient: QueryClient): Promise<void> {
  for (const key of SIGN_IN_KEYS) storage.remove(key);
  clearServerState(queryClient);
  try {
    await invoke("clear_auth_tokens", {});
  } catch (error) {
    console.error("Failed to clear the stored sign-in:", error);
  }
}

/**
 * The restore at start: the stored tokens are tried once against the service. Any failure
 * (no tokens, a refused or expired token, a network or service failure, an unreadable answer)
 * clears the sign-in, so the user signs in afresh; no refresh is tried here.
 */
export async function restoreSession(queryClient: QueryClient): Promise<User | null> {
  try {
    const headers: unknown = await invoke("get_auth_headers", {});
    if (!isObject(headers)) {
      await clearSignIn(queryClient);
      return null;
    }
    const nativeHeaders = Object.fromEntries(
      Object.entries(headers).filter(
        (entry): entry is [string, string] => typeof entry[1] === "string",
      ),
    );
    const response = await AuthService.fetchCurrentUser(nativeHeaders);
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    const found = userFromAnswer(await response.json());
    if (!found) throw new Error("no user in the answer");
    rememberUser(found);
    return found;
  } catch (error) {
    console.warn("Could not restore the sign-in:", error);
    await clearSignIn(queryClient);
    return null;
  }
}

// Requests to the authentication service. Sign-in requests carry only the JSON type: no
// shared key, no authorisation, no time-out, no refresh.
import { apiDelete, apiPut, readErrorBody } from "../../lib/api/client";
import { config } from "../../lib/settings";
import type { AuthErrorRecord, OAuthProvider, SignInAnswer, SignUpAnswer, User } from "./types";

const JSON_TYPE = { "Content-Type": "application/json" };
const authUrl = (path: string) => config().AUTH_API_BASE_URL + path;

export async function parseErrorResponse(response: Response): Promise<AuthErrorRecord> {
  const fallback = `HTTP ${response.status}: ${response.statusText}`;
  let body: unknown;
  try {
    body = await response.json();
  } catch {
    return { code: "PARSE_ERROR", message: fallback };
  }
  const b = (typeof body === "object" && body !== null ? body : {}) as Record<string, unknown>;
  const text = (v: unknown) => (typeof v === "string" && v ? v : undefined);
  return {
    code: text(b.code) ?? "UNKNOWN_ERROR",
    message: text(b.error) ?? text(b.message) ?? fallback,
    details: b.details,
  };
}

async function postAuth<T>(
  path: string,
  body: unknown,
  failure: string,
  logLine: string,
): Promise<T> {
  try {
    const response = await fetch(authUrl(path), {
      method: "POST",
      headers: JSON_TYPE,
      body: JSON.stringify(body),
    });
    if (!response.ok) {
      const record = await parseErrorResponse(response);
      throw new Error(record.message || failure);
    }
    return (await response.json()) as T;
  } catch (error) {
    console.error(logLine, error);
    throw error;
  }
}

export const AuthService = {
  loginWithEmail(credentials: { email: string; password: string }): Promise<SignInAnswer> {
    return postAuth(
      "/auth/login",
      credentials,
      "Authentication failed",
      "Auth service login with email error:",
    );
  },

  signUpWithEmail(form: {
    email: string;
    password: string;
    firstName: string;
    lastName: string;
  }): Promise<SignUpAnswer> {
    return postAuth(
      "/auth/sign-up",
      {
        email: form.email,
        password: form.password,
        firstName: form.firstName,
        lastName: form.lastName,
        platform: "desktop",
      },
      "Sign up failed",
      "Auth service sign up with email error:",
    );
  },

  handleOAuthLogin(body: Record<string, unknown>): Promise<SignInAnswer> {
    return postAuth(
      "/auth/oauth-login",
      body,
      "Authentication failed",
      "Auth service login error:",
    );
  },

  oauthLogin(
    provider: OAuthProvider,
    token: string,
    tokenType: string,
    email?: string,
  ): Promise<SignInAnswer> {
    const body: Record<string, unknown> = { token, provider, tokenType, platform: "desktop" };
    if (email !== undefined) body.email = email;
    return AuthService.handleOAuthLogin(body);
  },

  loginWithGoogle(token: string, email: string | undefined, tokenType: string) {
    return AuthService.oauthLogin("google", token, tokenType, email);
  },
  loginWithApple(token: string, email: string | undefined, tokenType: string) {
    return AuthService.oauthLogin("apple", token, tokenType, email);
  },
  loginWithMicrosoft(token: string, email: string | undefined, tokenType: string) {
    return AuthService.oauthLogin("microsoft", token, tokenType, email);
  },

  /** The restore's request: the core's header map as given, nothing else. */
  async fetchCurrentUser(nativeHeaders: Record<string, string>): Promise<Response> {
    return fetch(authUrl("/user"), { method: "GET", headers: { ...JSON_TYPE, ...nativeHeaders } });
  },
};

// Account requests used by the settings screen: through the REST client, so that a hung answer
// ends in its time-out and an expired access token is refreshed once.

async function failureText(response: Response, members: ("error" | "message")[], fallback: string) {
  const body = await readErrorBody(response);
  for (const m of members) {
    const text = body[m];
    if (typeof text === "string" && text) return text;
  }
  return fallback;
}

export async function updateProfile(names: {
  firstName?: string;
  lastName?: string;
}): Promise<{ data?: User }> {
  const response = await apiPut(authUrl("/user"), names);
  if (!response.ok)
    throw new Error(
      await failureText(response, ["message"], "Failed to update profile information"),
    );
  return (await response.json()) as { data?: User };
}

export async function changePassword(passwords: {
  currentPassword: string;
  newPassword: string;
}): Promise<void> {
  const response = await apiPut(authUrl("/user/change-password"), passwords);
  if (!response.ok)
    throw new Error(await failureText(response, ["error", "message"], "Failed to change password"));
}

export async function deleteAccount(): Promise<void> {
  const response = await apiDelete(authUrl("/user"));
  if (!response.ok)
    throw new Error(await failureText(response, ["message"], "Failed to delete account"));
}

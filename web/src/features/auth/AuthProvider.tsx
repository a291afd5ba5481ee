import { useQueryClient } from "@tanstack/react-query";
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { useTranslation } from "react-i18next";
import { useToast } from "../../components/ui/toast";
import { showAlert } from "../../lib/alert";
import { trackEvent } from "../../lib/analytics";
import { refreshAuthHeaders } from "../../lib/api/client";
import { errorText } from "../../lib/errorText";
import {
  DEEP_LINK_NEW_URL_EVENT,
  DEEP_LINK_RECEIVED_EVENT,
  invoke,
  openUrl,
} from "../../lib/native";
import { useNativeEvent } from "../../lib/native/useNativeEvent";
import { config } from "../../lib/settings";
import { SIGN_IN_KEYS, storage, STORAGE_KEYS } from "../../lib/storageKeys";
import { AuthService } from "./authService";
import { beginBrowserSignIn, cancelBrowserSignIn, takeAuthResult } from "./browserSignIn";
import type { OAuthProvider, SignInAnswer, User } from "./types";

export interface AuthContextValue {
  user: User | null;
  isAuthenticated: boolean;
  isLoading: boolean;
  handleLoginWithEmail: (credentials: {
    email: string;
    password: string;
  }) => Promise<User | undefined>;
  handleSignUpWithEmail: (form: {
    email: string;
    password: string;
    firstName: string;
    lastName: string;
  }) => Promise<User | undefined>;
  handleLoginWithGoogle: () => Promise<void>;
  handleLoginWithApple: () => Promise<void>;
  handleLoginWithMicrosoft: () => Promise<void>;
  handleOAuthCode: (code: string, options?: { provider?: string | undefined }) => Promise<void>;
  logout: () => Promise<void>;
  updateUserState: (partial: Partial<User>) => void;
}

const noop = async () => undefined;
const OUTSIDE_PROVIDER: AuthContextValue = {
  user: null,
  isAuthenticated: false,
  isLoading: true,
  handleLoginWithEmail: noop,
  handleSignUpWithEmail: noop,
  handleLoginWithGoogle: noop,
  handleLoginWithApple: noop,
  handleLoginWithMicrosoft: noop,
  handleOAuthCode: noop,
  logout: noop,
  updateUserState: () => undefined,
};

const AuthContext = createContext<AuthContextValue>(OUTSIDE_PROVIDER);

export function useAuth(): AuthContextValue {
  return useContext(AuthContext);
}

/** Links are listened for only after this delay, so a link that started the program is not taken. */
export const DEEP_LINK_LISTEN_DELAY_MS = 200;

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

function storedUser(): User | null {
  const text = storage.get(STORAGE_KEYS.userInfo);
  if (!text) return null;
  try {
    const parsed: unknown = JSON.parse(text);
    return isObject(parsed) ? (parsed as User) : null;
  } catch {
    return null;
  }
}

function userFromAnswer(body: unknown): User | null {
  if (!isObject(body)) return null;
  const data = body.data;
  const candidates = [isObject(data) ? data.user : undefined, body.user, data, body];
  const found = candidates.find((c) => isObject(c));
  return found ? (found as User) : null;
}

/** Refresh failures that mean the core has no way left to renew the sign-in. */
const HOPELESS_REFRESH = new Set(["No auth API URL", "No refresh token"]);

export function AuthProvider({ children }: { children: ReactNode }) {
  const { t } = useTranslation();
  const { addToast } = useToast();
  const queryClient = useQueryClient();
  const [user, setUser] = useState<User | null>(null);
  const [isLoading, setLoading] = useState(true);

  const storeSignIn = useCallback(
    async (signedIn: User, accessToken?: string, refreshToken?: string) => {
      storage.set(STORAGE_KEYS.userInfo, JSON.stringify(signedIn));
      await invoke("update_auth_tokens", {
        accessToken: accessToken ?? null,
        refreshToken: refreshToken ?? null,
        authApiBaseUrl: config().AUTH_API_BASE_URL,
      });
    },
    [],
  );

  const clearSignIn = useCallback(async () => {
    for (const key of SIGN_IN_KEYS) storage.remove(key);
    queryClient.clear();
    try {
      await invoke("clear_auth_tokens", {});
    } catch (error) {
      console.error("Failed to clear the stored sign-in:", error);
    }
  }, [queryClient]);

  /** The user is shown signed in only once the core holds the tokens. */
  const completeSignIn = useCallback(
    async (answer: SignInAnswer) => {
      const { user: signedIn, accessToken, refreshToken } = answer.data ?? {};
      if (!isObject(signedIn)) throw new Error("Authentication failed");
      queryClient.clear();
      try {
        await storeSignIn(signedIn, accessToken, refreshToken);
      } catch (error) {
        storage.remove(STORAGE_KEYS.userInfo);
        throw error;
      }
      setUser(signedIn);
      return signedIn;
    },
    [queryClient, storeSignIn],
  );

  // Restore at start: the sign-in is cleared only when the service refuses the tokens;
  // an unreachable service keeps them and shows the user last signed in.
  const restoreStarted = useRef(false);
  useEffect(() => {
    if (restoreStarted.current) return;
    restoreStarted.current = true;
    const restore = async (): Promise<User | null> => {
      let headers: unknown;
      try {
        headers = await invoke("get_auth_headers", {});
      } catch (error) {
        console.error("Could not read the stored sign-in:", error);
        return storedUser();
      }
      if (!isObject(headers)) {
        await clearSignIn();
        return null;
      }
      const nativeHeaders = Object.fromEntries(
        Object.entries(headers).filter(
          (entry): entry is [string, string] => typeof entry[1] === "string",
        ),
      );
      try {
        let response = await AuthService.fetchCurrentUser(nativeHeaders);
        if (response.status === 401) {
          let fresh: Record<string, string>;
          try {
            fresh = await refreshAuthHeaders();
          } catch (error) {
            const remaining = await invoke("get_auth_headers", {}).catch(() => undefined);
            if (remaining === null || HOPELESS_REFRESH.has(errorText(error, ""))) {
              await clearSignIn();
              return null;
            }
            console.warn("Could not renew the sign-in, keeping it for now:", errorText(error, ""));
            return storedUser();
          }
          response = await AuthService.fetchCurrentUser(fresh);
          if (response.status === 401) {
            await clearSignIn();
            return null;
          }
        }
        if (!response.ok) return storedUser();
        const found = userFromAnswer(await response.json());
        if (!found) {
          await clearSignIn();
          return null;
        }
        storage.set(STORAGE_KEYS.userInfo, JSON.stringify(found));
        return found;
      } catch (error) {
        console.warn("Could not reach the authentication service:", errorText(error, ""));
        return storedUser();
      }
    };
    void restore()
      .catch(() => null)
      .then((restored) => {
        setUser(restored);
        setLoading(false);
      });
  }, [clearSignIn]);

  const handleLoginWithEmail = useCallback(
    async (credentials: { email: string; password: string }) => {
      try {
        const signedIn = await completeSignIn(await AuthService.loginWithEmail(credentials));
        trackEvent("signed_in", { provider: "email" });
        addToast({
          title: t("toast_auth_login_success_title"),
          description: t("toast_auth_login_success_description"),
          type: "success",
        });
        return signedIn;
      } catch (error) {
        console.error("Error logging in with email:", error);
        addToast({
          title: t("toast_auth_login_failed_title"),
          description: errorText(error, t("common_unknown_error")),
          type: "error",
        });
        return undefined;
      }
    },
    [addToast, completeSignIn, t],
  );

  const handleSignUpWithEmail = useCallback(
    async (form: { email: string; password: string; firstName: string; lastName: string }) => {
      try {
        const answer = await AuthService.signUpWithEmail(form);
        trackEvent("signed_up", { provider: "email" });
        addToast({
          title: t("toast_auth_signup_success_title"),
          description: t("toast_auth_signup_success_description"),
          type: "success",
        });
        return answer.data?.user;
      } catch (error) {
        console.error("Error signing up with email:", error);
        addToast({
          title: t("toast_auth_signup_failed_title"),
          description: errorText(error, t("common_unknown_error")),
          type: "error",
        });
        return undefined;
      }
    },
    [addToast, t],
  );

  const startBrowserSignIn = useCallback(
    async (provider: OAuthProvider) => {
      const url = beginBrowserSignIn(provider);
      try {
        await openUrl(url);
      } catch (error) {
        cancelBrowserSignIn();
        console.error("Error during", provider, "OAuth:", error);
        addToast({
          title: t("toast_auth_failed_title"),
          description: errorText(error, t("common_unknown_error")),
          type: "error",
        });
      }
    },
    [addToast, t],
  );

  const handleOAuthCode = useCallback(
    async (code: string, options: { provider?: string | undefined } = {}) => {
      setLoading(true);
      const provider = options.provider;
      try {
        if (!code) throw new Error("Authorization code is required");
        const exchange =
          provider === "apple"
            ? AuthService.loginWithApple
            : provider === "microsoft"
              ? AuthService.loginWithMicrosoft
              : AuthService.loginWithGoogle;
        await completeSignIn(await exchange(code, undefined, "AuthorizationCode"));
        trackEvent("signed_in", { provider: provider ?? "google" });
      } catch (error) {
        console.error("Error during OAuth code exchange:", error);
        void showAlert(
          t("toast_auth_authentication_failed_message", {
            message: errorText(error, t("common_unknown_error")),
          }),
        );
      } finally {
        setLoading(false);
      }
    },
    [completeSignIn, t],
  );

  const onAuthLink = async (payload: unknown) => {
    const verdict = takeAuthResult(payload);
    switch (verdict.kind) {
      case "not-auth":
        return;
      case "ignored":
        console.warn(
          verdict.reason === "no-pending"
            ? "Ignored a sign-in link: no browser sign-in is pending"
            : "Ignored a sign-in link: its state does not match the pending sign-in",
        );
        return;
      case "error":
        await showAlert(t("toast_auth_oauth_error_message", { error: verdict.error }));
        return;
      case "no-code":
        await showAlert(t("toast_auth_no_code_message"));
        return;
      case "code":
        await handleOAuthCode(verdict.code, { provider: verdict.provider });
    }
  };
  const linkLogs = {
    listen: "Error setting up deep link listeners:",
    cleanup: "Error during cleanup:",
  };
  useNativeEvent(DEEP_LINK_NEW_URL_EVENT, onAuthLink, {
    delayMs: DEEP_LINK_LISTEN_DELAY_MS,
    logs: { ...linkLogs, handler: "Error in onOpenUrl handler:" },
  });
  useNativeEvent(DEEP_LINK_RECEIVED_EVENT, onAuthLink, {
    delayMs: DEEP_LINK_LISTEN_DELAY_MS,
    logs: { ...linkLogs, handler: "Error in deep-link-received handler:" },
  });

  const logout = useCallback(async () => {
    trackEvent("signed_out");
    cancelBrowserSignIn();
    setUser(null);
    await clearSignIn();
  }, [clearSignIn]);

  const updateUserState = useCallback((partial: Partial<User>) => {
    setUser((current) => {
      if (!current) {
        console.warn("Cannot update user: no user is currently logged in");
        return current;
      }
      const next: User = { ...current, ...partial };
      if ("firstName" in partial || "lastName" in partial) {
        const first = partial.firstName ?? current.firstName ?? "";
        const last = partial.lastName ?? current.lastName ?? "";
        next.fullName = `${first} ${last}`.trim();
      }
      storage.set(STORAGE_KEYS.userInfo, JSON.stringify(next));
      return next;
    });
  }, []);

  const value = useMemo<AuthContextValue>(
    () => ({
      user,
      isAuthenticated: user !== null,
      isLoading,
      handleLoginWithEmail,
      handleSignUpWithEmail,
      handleLoginWithGoogle: () => startBrowserSignIn("google"),
      handleLoginWithApple: () => startBrowserSignIn("apple"),
      handleLoginWithMicrosoft: () => startBrowserSignIn("microsoft"),
      handleOAuthCode,
      logout,
      updateUserState,
    }),
    [
      user,
      isLoading,
      handleLoginWithEmail,
      handleSignUpWithEmail,
      startBrowserSignIn,
      handleOAuthCode,
      logout,
      updateUserState,
    ],
  );

  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useToast } from "../../components/ui/toast";
import { showAlert } from "../../lib/alert";
import { trackEvent } from "../../lib/analytics";
import { errorText } from "../../lib/errorText";
import { openUrl } from "../../lib/native";
import { storage, STORAGE_KEYS } from "../../lib/storageKeys";
import { AuthContext, type AuthContextValue } from "./authContext";
import { AuthService } from "./authService";
import { beginBrowserSignIn, cancelBrowserSignIn } from "./browserSignIn";
import { clearServerState, clearSignIn, isUser, rememberUser, storeSignIn } from "./session";
import type { OAuthProvider, SignInAnswer, User } from "./types";
import { useAnalyticsIdentity } from "./useAnalyticsIdentity";
import { useAuthLinks } from "./useAuthLinks";
import { useSession } from "./useSession";

export { useAuth, type AuthContextValue } from "./authContext";
export { DEEP_LINK_LISTEN_DELAY_MS } from "./useAuthLinks";

export function AuthProvider({ children }: { children: ReactNode }) {
  const { t } = useTranslation();
  const { addToast } = useToast();
  const queryClient = useQueryClient();
  const { user, isRestoring, setUser, currentUser } = useSession();
  const [isExchanging, setExchanging] = useState(false);
  useAnalyticsIdentity(user, isRestoring);

  /** The user is shown signed in only once the core holds the tokens. */
  const completeSignIn = useCallback(
    async (answer: SignInAnswer) => {
      const { user: signedIn, accessToken, refreshToken } = answer.data ?? {};
      if (!isUser(signedIn)) throw new Error("Authentication failed");
      clearServerState(queryClient);
      try {
        await storeSignIn(signedIn, accessToken, refreshToken);
      } catch (error) {
        storage.remove(STORAGE_KEYS.userInfo);
        throw error;
      }
      setUser(signedIn);
      return signedIn;
    },
    [queryClient, setUser],
  );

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
      setExchanging(true);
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
        setExchanging(false);
      }
    },
    [completeSignIn, t],
  );

  useAuthLinks(handleOAuthCode);

  const logout = useCallback(async () => {
    trackEvent("signed_out");
    cancelBrowserSignIn();
    setUser(null);
    await clearSignIn(queryClient);
  }, [queryClient, setUser]);

  const updateUserState = useCallback(
    (partial: Partial<User>) => {
      const current = currentUser();
      if (!current) {
        console.warn("Cannot update user: no user is currently logged in");
        return;
      }
      const next: User = { ...current, ...partial };
      if ("firstName" in partial || "lastName" in partial) {
        const first = partial.firstName ?? current.firstName ?? "";
        const last = partial.lastName ?? current.lastName ?? "";
        next.fullName = `${first} ${last}`.trim();
      }
      setUser(next);
      rememberUser(next);
    },
    [currentUser, setUser],
  );

  const value = useMemo<AuthContextValue>(
    () => ({
      user,
      isAuthenticated: user !== null,
      isLoading: isRestoring || isExchanging,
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
      isRestoring,
      isExchanging,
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

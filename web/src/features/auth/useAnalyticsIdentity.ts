import { useEffect } from "react";
import { useTranslation } from "react-i18next";
import { identifyAnalyticsUser, resetAnalyticsUser } from "../../lib/analytics";
import { config } from "../../lib/settings";
import type { User } from "./types";

/**
 * Product analytics knows the signed-in user, again after every change of the user or the
 * language; nobody once signed out. Nothing happens while the sign-in is still being restored.
 */
export function useAnalyticsIdentity(user: User | null, isRestoring: boolean): void {
  const { i18n } = useTranslation();
  // The language as detected or chosen, a regional code ("en-US") included.
  const locale = i18n.language;
  useEffect(() => {
    if (isRestoring) return;
    const id = user?.id;
    if (id === undefined || id === null || id === "") {
      resetAnalyticsUser();
      return;
    }
    identifyAnalyticsUser(String(id), {
      email: user?.email,
      locale,
      app_version: config().APP_VERSION,
    });
  }, [user, locale, isRestoring]);
}

// Opening the settings screen's links through the desktop's opener, with the screen's toasts
// when it cannot.
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useToastActions } from "../../components/ui/toast";
import { openUrl } from "../../lib/native";

export interface FailureToast {
  title: string;
  description: string;
}

export function useLinkOpeners() {
  const { t } = useTranslation();
  const toast = useToastActions();
  return useMemo(
    () => ({
      /** A web page in the user's browser. */
      openLink: async (url: string) => {
        try {
          await openUrl(url);
        } catch (error) {
          console.error("Failed to open URL:", url, error);
          toast.error(t("settings_about_toast_open_link_failed_title"), {
            description: t("settings_about_toast_open_link_failed_description"),
          });
        }
      },
      /** A message in the user's mail program; `failure` tells where to write instead. */
      openMailto: async (url: string, failure: FailureToast) => {
        try {
          await openUrl(url);
        } catch (error) {
          console.error("Failed to open mailto:", error);
          toast.error(failure.title, { description: failure.description });
        }
      },
    }),
    [t, toast],
  );
}

import { useTranslation } from "react-i18next";
import { showAlert } from "../../lib/alert";
import { DEEP_LINK_NEW_URL_EVENT, DEEP_LINK_RECEIVED_EVENT } from "../../lib/native";
import { useNativeEvent } from "../../lib/native/useNativeEvent";
import { takeAuthResult } from "./browserSignIn";

/** Links are listened for only after this delay, so a link that started the program is not taken. */
export const DEEP_LINK_LISTEN_DELAY_MS = 200;

const LOGS = { listen: "Error setting up deep link listeners:", cleanup: "Error during cleanup:" };

/** Acts on the browser's returning sign-in link, on both link channels. */
export function useAuthLinks(
  exchangeCode: (code: string, options: { provider?: string | undefined }) => Promise<void>,
): void {
  const { t } = useTranslation();
  const onLink = async (payload: unknown) => {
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
        await exchangeCode(verdict.code, { provider: verdict.provider });
    }
  };
  useNativeEvent(DEEP_LINK_NEW_URL_EVENT, onLink, {
    delayMs: DEEP_LINK_LISTEN_DELAY_MS,
    logs: { ...LOGS, handler: "Error in onOpenUrl handler:" },
  });
  useNativeEvent(DEEP_LINK_RECEIVED_EVENT, onLink, {
    delayMs: DEEP_LINK_LISTEN_DELAY_MS,
    logs: { ...LOGS, handler: "Error in deep-link-received handler:" },
  });
}

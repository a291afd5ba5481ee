// The toast that asks whether the user wants desktop notifications: once a run, and after being
// put off not again for a week.
import type { ToastInput } from "../../components/ui/toast";
import type { TranslationKey } from "../../i18n";
import { storage, STORAGE_KEYS } from "../../lib/storageKeys";
import { requestNotificationPermission } from "./permission";

export const NOTIFICATION_PROMPT_DEFERRAL_MS = 7 * 24 * 60 * 60 * 1000;
export const NOTIFICATION_PROMPT_DURATION_MS = 15_000;

let shownThisRun = false;

/** Due unless shown in this run or put off less than a week ago. */
export function isNotificationPromptDue(now: number = Date.now()): boolean {
  if (shownThisRun) return false;
  const stored = storage.get(STORAGE_KEYS.notificationsBannerLastDeferredAt);
  const deferredAt = stored === null ? NaN : Date.parse(stored);
  return Number.isNaN(deferredAt) || now - deferredAt > NOTIFICATION_PROMPT_DEFERRAL_MS;
}

export function showNotificationPrompt(
  addToast: (toast: ToastInput) => unknown,
  t: (key: TranslationKey) => string,
): void {
  if (!isNotificationPromptDue()) return;
  shownThisRun = true;
  let settled = false;
  // Closed, timed out or pushed out by newer toasts: each puts the question off. "Enable" does not.
  const defer = () => {
    if (settled) return;
    settled = true;
    storage.set(STORAGE_KEYS.notificationsBannerLastDeferredAt, new Date().toISOString());
  };
  addToast({
    type: "info",
    duration: NOTIFICATION_PROMPT_DURATION_MS,
    title: t("notification_prompt_title"),
    description: t("notification_prompt_description"),
    action: {
      label: t("notification_prompt_enable"),
      onClick: () => {
        settled = true;
        void requestNotificationPermission();
      },
    },
    onDismiss: defer,
    onPushedOut: defer,
  });
}

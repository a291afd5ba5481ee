// What other features and the shell use of desktop notifications.
export { NotificationWatcher } from "./NotificationWatcher";
export {
  getNotificationPermissionState,
  isNotificationPermissionGranted,
  requestNotificationPermission,
  type NotificationPermissionState,
} from "./permission";
export {
  NOTIFICATION_PREF_KEYS,
  readNotificationPref,
  useNotificationPrefs,
  type NotificationClass,
  type NotificationPrefs,
} from "./preferences";
export {
  isNotificationPromptDue,
  NOTIFICATION_PROMPT_DEFERRAL_MS,
  showNotificationPrompt,
} from "./prompt";
export { sendDesktopNotification, type SendResult } from "./send";
export { reportSummaryOutcome, type SummaryOutcome } from "./statusWatch";

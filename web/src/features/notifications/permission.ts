// The system's permission for desktop notifications: the web view's own answer once it has one,
// the notification service's record before that.
import { trackEvent } from "../../lib/analytics";
import { hasNativeBridge, notificationServiceGranted } from "../../lib/native";

export type NotificationPermissionState = "granted" | "denied" | "default" | "unavailable";

export async function isNotificationPermissionGranted(): Promise<boolean> {
  const decided = Notification.permission;
  if (decided === "granted" || decided === "denied") return decided === "granted";
  return notificationServiceGranted();
}

export async function requestNotificationPermission(): Promise<NotificationPermissionState> {
  if (!hasNativeBridge()) return "unavailable";
  try {
    if (await isNotificationPermissionGranted()) return "granted";
    const answer = await Notification.requestPermission();
    if (answer === "granted") {
      trackEvent("notification_permission_granted");
      return "granted";
    }
    if (answer === "denied") {
      trackEvent("notification_permission_denied");
      return "denied";
    }
    return "default";
  } catch {
    return "unavailable";
  }
}

/** Never asks; "denied" is known only from a request's answer. */
export async function getNotificationPermissionState(): Promise<
  Exclude<NotificationPermissionState, "denied">
> {
  if (!hasNativeBridge()) return "unavailable";
  try {
    return (await isNotificationPermissionGranted()) ? "granted" : "default";
  } catch {
    return "unavailable";
  }
}

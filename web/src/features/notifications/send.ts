// Shows one desktop notification of a class, if the user wants that class and allowed them.
import { hasNativeBridge } from "../../lib/native";
import { isNotificationPermissionGranted } from "./permission";
import { readNotificationPref, type NotificationClass } from "./preferences";

export type SendResult =
  | { kind: "sent" }
  | { kind: "class-disabled"; notificationClass: NotificationClass }
  | { kind: "permission-default" }
  | { kind: "failed"; error: unknown }
  | { kind: "unavailable" };

export async function sendDesktopNotification(
  notificationClass: NotificationClass,
  title: string,
  body: string,
): Promise<SendResult> {
  if (!hasNativeBridge()) return { kind: "unavailable" };
  if (!readNotificationPref(notificationClass))
    return { kind: "class-disabled", notificationClass };
  try {
    if (!(await isNotificationPermissionGranted())) return { kind: "permission-default" };
    // No click action: the system's own handling of a click is all there is.
    new Notification(title, { body });
    return { kind: "sent" };
  } catch (error) {
    return { kind: "failed", error };
  }
}

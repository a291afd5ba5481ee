// Desktop notifications as the settings screen uses them: the three preferences and the
// permission of the notification service.
import { useCallback, useState } from "react";
import { invokeRaw } from "../../lib/native";
import { storage, STORAGE_KEYS } from "../../lib/storageKeys";

export type NotificationKind = "summaryReady" | "recordingFailed" | "uploadComplete";
export type NotificationPrefs = Record<NotificationKind, boolean>;

const PREF_KEYS: Record<NotificationKind, string> = {
  summaryReady: STORAGE_KEYS.notificationsSummaryReady,
  recordingFailed: STORAGE_KEYS.notificationsRecordingFailed,
  uploadComplete: STORAGE_KEYS.notificationsUploadComplete,
};

const readPrefs = (): NotificationPrefs => ({
  summaryReady: storage.get(PREF_KEYS.summaryReady) !== "false",
  recordingFailed: storage.get(PREF_KEYS.recordingFailed) !== "false",
  uploadComplete: storage.get(PREF_KEYS.uploadComplete) !== "false",
});

export function useNotificationPrefs(): {
  prefs: NotificationPrefs;
  setPref(kind: NotificationKind, value: boolean): void;
} {
  const [prefs, setPrefs] = useState(readPrefs);
  const setPref = useCallback((kind: NotificationKind, value: boolean) => {
    storage.set(PREF_KEYS[kind], value ? "true" : "false");
    setPrefs((previous) => ({ ...previous, [kind]: value }));
  }, []);
  return { prefs, setPref };
}

export async function getNotificationPermissionState(): Promise<
  "granted" | "default" | "unavailable"
> {
  try {
    return (await invokeRaw("plugin:notification|is_permission_granted", {}))
      ? "granted"
      : "default";
  } catch {
    return "unavailable";
  }
}

export async function requestNotificationPermission(): Promise<
  "granted" | "denied" | "default" | "unavailable"
> {
  try {
    const answer = await invokeRaw("plugin:notification|request_permission", {});
    return answer === "granted" || answer === "denied" ? answer : "default";
  } catch {
    return "unavailable";
  }
}

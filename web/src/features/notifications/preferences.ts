// The user's choice of which desktop notifications to get, one switch per class in local storage.
import { useCallback, useEffect, useState } from "react";
import { storage, STORAGE_KEYS } from "../../lib/storageKeys";

export type NotificationClass = "summaryReady" | "recordingFailed" | "uploadComplete";

export type NotificationPrefs = Record<NotificationClass, boolean>;

export const NOTIFICATION_PREF_KEYS: Record<NotificationClass, string> = {
  summaryReady: STORAGE_KEYS.notificationsSummaryReady,
  recordingFailed: STORAGE_KEYS.notificationsRecordingFailed,
  uploadComplete: STORAGE_KEYS.notificationsUploadComplete,
};

const CLASSES = Object.keys(NOTIFICATION_PREF_KEYS) as NotificationClass[];

/** On unless the stored value is exactly "false"; unreadable storage reads as on. */
export function readNotificationPref(kind: NotificationClass): boolean {
  return storage.get(NOTIFICATION_PREF_KEYS[kind]) !== "false";
}

const readAll = (): NotificationPrefs =>
  Object.fromEntries(
    CLASSES.map((kind) => [kind, readNotificationPref(kind)]),
  ) as NotificationPrefs;

/** The three switches, following what another page of the same origin changes. */
export function useNotificationPrefs(): {
  prefs: NotificationPrefs;
  setPref: (kind: NotificationClass, value: boolean) => void;
} {
  const [prefs, setPrefs] = useState(readAll);

  useEffect(() => {
    const keys = new Set(Object.values(NOTIFICATION_PREF_KEYS));
    const onStorage = (event: StorageEvent) => {
      // A null key is a clear() of the whole storage.
      if (event.key === null || keys.has(event.key)) setPrefs(readAll());
    };
    window.addEventListener("storage", onStorage);
    return () => window.removeEventListener("storage", onStorage);
  }, []);

  const setPref = useCallback((kind: NotificationClass, value: boolean) => {
    storage.set(NOTIFICATION_PREF_KEYS[kind], value ? "true" : "false");
    setPrefs((current) => ({ ...current, [kind]: value }));
  }, []);

  return { prefs, setPref };
}

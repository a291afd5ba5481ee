// Tells the user, by a desktop notification, when a recording's summary is ready or its
// processing failed. It makes no request of its own.
import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useEffectEvent } from "react";
import { useTranslation } from "react-i18next";
import { useToast } from "../../components/ui/toast";
import type { TranslationKey } from "../../i18n";
import { showNotificationPrompt } from "./prompt";
import { sendDesktopNotification } from "./send";
import { watchRecordingStatuses, type StatusNotification } from "./statusWatch";

const TEXTS: Record<StatusNotification, { title: TranslationKey; body: TranslationKey }> = {
  summaryReady: {
    title: "notification_summary_ready_title",
    body: "notification_summary_ready_body",
  },
  recordingFailed: {
    title: "notification_recording_failed_title",
    body: "notification_recording_failed_body",
  },
};

export function NotificationWatcher() {
  const client = useQueryClient();
  const { addToast } = useToast();
  const { t } = useTranslation();

  const onNotification = useEffectEvent(async (kind: StatusNotification, name?: string) => {
    const shownName = name?.trim() ? name : t("notification_recording_fallback_name");
    const result = await sendDesktopNotification(
      kind,
      t(TEXTS[kind].title),
      t(TEXTS[kind].body, { name: shownName }),
    );
    if (result.kind === "permission-default") showNotificationPrompt(addToast, (key) => t(key));
  });

  useEffect(
    () => watchRecordingStatuses(client, (kind, name) => void onNotification(kind, name)),
    [client],
  );
  return null;
}

import { Bell } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Card } from "../../../components/ui/card";
import { SwitchField } from "../../../components/ui/switch";
import type { TranslationKey } from "../../../i18n";
import { cn } from "../../../lib/cn";
import { openUrl } from "../../../lib/native";
import {
  getNotificationPermissionState,
  requestNotificationPermission,
  useNotificationPrefs,
} from "../../notifications";
import { PermissionBadge, type PermissionState } from "./PermissionBadge";
import { SettingsSection } from "./SettingsSection";

/** The opener sends this to the desktop's notification settings. */
const NOTIFICATION_SETTINGS_LINK = "ms-settings:notifications";

const HINTS: Record<PermissionState, TranslationKey> = {
  granted: "settings_notifications_permission_granted_hint",
  denied: "settings_notifications_permission_denied_hint",
  unavailable: "settings_notifications_permission_unavailable_hint",
  default: "settings_notifications_permission_default_hint",
};

const CLASSES = [
  {
    kind: "summaryReady",
    label: "settings_notifications_summary_ready_label",
    description: "settings_notifications_summary_ready_description",
  },
  {
    kind: "recordingFailed",
    label: "settings_notifications_recording_failed_label",
    description: "settings_notifications_recording_failed_description",
  },
  {
    kind: "uploadComplete",
    label: "settings_notifications_upload_complete_label",
    description: "settings_notifications_upload_complete_description",
  },
] as const;

export function NotificationsTab() {
  const { t } = useTranslation();
  const { prefs, setPref } = useNotificationPrefs();
  const [state, setState] = useState<PermissionState>("default");
  const [asking, setAsking] = useState(false);
  const shown = useRef(true);

  useEffect(() => {
    shown.current = true;
    void getNotificationPermissionState().then((answer) => {
      if (shown.current) setState(answer);
    });
    return () => {
      shown.current = false;
    };
  }, []);

  const enable = async () => {
    setAsking(true);
    const answer = await requestNotificationPermission();
    if (!shown.current) return;
    setState(answer);
    setAsking(false);
  };

  const granted = state === "granted";
  return (
    <SettingsSection
      title={t("settings_notifications_title")}
      subtitle={t("settings_notifications_subtitle")}
      icon={<Bell className="mt-1 h-6 w-6 text-brand" aria-hidden />}
    >
      <Card
        title={t("settings_notifications_permission_heading")}
        aside={<PermissionBadge state={state} />}
      >
        <p className="text-sm text-neutral-600 dark:text-neutral-300">{t(HINTS[state])}</p>
        {state === "default" ? (
          <Button
            variant="primary"
            className="mt-3"
            disabled={asking}
            onClick={() => void enable()}
          >
            {asking ? t("settings_notifications_asking") : t("settings_notifications_enable")}
          </Button>
        ) : null}
        {state === "denied" ? (
          <Button
            variant="outline"
            className="mt-3"
            onClick={() => void openUrl(NOTIFICATION_SETTINGS_LINK).catch(() => {})}
          >
            {t("settings_notifications_open_windows_settings")}
          </Button>
        ) : null}
      </Card>
      <Card
        title={t("settings_notifications_what_to_notify")}
        className={cn(!granted && "opacity-60")}
        description={
          <>
            {t("settings_notifications_toggle_hint")}
            {granted ? null : (
              <span className="block text-amber-600 dark:text-amber-400">
                {t("settings_notifications_permission_required_hint")}
              </span>
            )}
          </>
        }
      >
        <div className="divide-y divide-neutral-100 dark:divide-neutral-800">
          {CLASSES.map(({ kind, label, description }) => (
            <SwitchField
              key={kind}
              className="py-3"
              label={t(label)}
              description={t(description)}
              switchLabel={t("settings_notifications_toggle_aria", { label: t(label) })}
              checked={prefs[kind]}
              onCheckedChange={(on) => setPref(kind, on)}
            />
          ))}
        </div>
      </Card>
    </SettingsSection>
  );
}

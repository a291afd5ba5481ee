import { AlertTriangle, Check } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Chip, type ChipTone } from "../../../components/ui/chip";
import type { TranslationKey } from "../../../i18n";

export type PermissionState = "granted" | "denied" | "default" | "unavailable";

const LOOK: Record<PermissionState, { tone: ChipTone; label: TranslationKey }> = {
  granted: { tone: "success", label: "settings_notifications_permission_granted" },
  denied: { tone: "danger", label: "settings_notifications_permission_denied" },
  unavailable: { tone: "neutral", label: "settings_notifications_permission_unavailable" },
  default: { tone: "warning", label: "settings_notifications_permission_default" },
};

/** The notification permission as a coloured badge. */
export function PermissionBadge({ state }: { state: PermissionState }) {
  const { t } = useTranslation();
  const { tone, label } = LOOK[state];
  const icon =
    state === "granted" ? (
      <Check className="h-3 w-3" aria-hidden />
    ) : state === "default" ? (
      <AlertTriangle className="h-3 w-3" aria-hidden />
    ) : null;
  return <Chip tone={tone} icon={icon} label={t(label)} />;
}

import { Bell, Info, Palette, Shield, Tag, User, type LucideIcon } from "lucide-react";
import { useTranslation } from "react-i18next";
import { TabsList, TabsTrigger } from "../../../components/ui/tabs";
import type { TranslationKey } from "../../../i18n";

export type SettingsTabId =
  "account" | "security" | "notifications" | "tags" | "appearance" | "about";

export const SETTINGS_TABS: { id: SettingsTabId; label: TranslationKey; icon: LucideIcon }[] = [
  { id: "account", label: "settings_sidebar_my_account", icon: User },
  { id: "security", label: "settings_sidebar_privacy_security", icon: Shield },
  { id: "notifications", label: "settings_sidebar_notifications", icon: Bell },
  { id: "tags", label: "settings_sidebar_tags", icon: Tag },
  { id: "appearance", label: "settings_sidebar_appearance", icon: Palette },
  { id: "about", label: "settings_sidebar_about", icon: Info },
];

/**
 * The settings tabs, inside the page's `Tabs`: a column 16 rem wide from 768 px, a row across
 * the top below.
 */
export function SettingsSidebar() {
  const { t } = useTranslation();
  return (
    <TabsList
      aria-label={t("header_nav_settings")}
      className="shrink-0 overflow-x-auto border-b border-neutral-200 bg-white p-2 md:w-64 md:overflow-visible md:border-r md:border-b-0 md:p-4 dark:border-neutral-800 dark:bg-neutral-900"
    >
      {SETTINGS_TABS.map(({ id, label, icon: Icon }) => (
        <TabsTrigger
          key={id}
          value={id}
          data-testid={`settings-tab-${id}`}
          className="shrink-0 justify-start"
        >
          <Icon className="h-4 w-4" aria-hidden />
          {t(label)}
        </TabsTrigger>
      ))}
    </TabsList>
  );
}

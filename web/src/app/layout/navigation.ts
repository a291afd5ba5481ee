import type { TranslationKey } from "../../i18n";

export interface NavEntry {
  label: TranslationKey;
  to: string;
}

export const HEADER_LINKS: readonly NavEntry[] = [
  { label: "header_nav_dashboard", to: "/dashboard" },
  { label: "header_nav_my_subscription", to: "/subscription" },
];

export const SLIDE_MENU_LINKS: readonly NavEntry[] = [
  { label: "header_nav_dashboard", to: "/dashboard" },
  { label: "header_nav_record_new_meeting", to: "/meeting" },
  { label: "header_nav_upload_past_meeting", to: "/upload" },
  { label: "header_nav_integrations", to: "/integrations" },
  { label: "header_nav_settings", to: "/settings" },
];

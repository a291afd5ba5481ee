import type { TranslationKey } from "../../i18n";
import { paths, type StaticPath } from "../../lib/paths";

export interface NavEntry {
  label: TranslationKey;
  to: StaticPath;
}

export const HEADER_LINKS: readonly NavEntry[] = [
  { label: "header_nav_dashboard", to: paths.dashboard },
  { label: "header_nav_my_subscription", to: paths.subscription },
];

export const SLIDE_MENU_LINKS: readonly NavEntry[] = [
  { label: "header_nav_dashboard", to: paths.dashboard },
  { label: "header_nav_record_new_meeting", to: paths.meeting },
  { label: "header_nav_upload_past_meeting", to: paths.upload },
  { label: "header_nav_integrations", to: paths.integrations },
  { label: "header_nav_settings", to: paths.settings },
];

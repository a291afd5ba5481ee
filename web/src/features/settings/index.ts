// What the rest of the interface uses of the settings screen.
export { AboutTab } from "./components/AboutTab";
export { AccountTab, LOGOUT_AFTER_DELETE_MS } from "./components/AccountTab";
export { AppearanceTab, type ThemeOption } from "./components/AppearanceTab";
export { NotificationsTab } from "./components/NotificationsTab";
export { PrivacySecurityTab } from "./components/PrivacySecurityTab";
export { SETTINGS_TABS, SettingsSidebar, type SettingsTabId } from "./components/SettingsSidebar";
export { buildDiagnosticInfo, platformText } from "./diagnosticInfo";
export { passwordFormErrors } from "./passwordRules";
export { useLinkOpeners } from "./useLinkOpeners";

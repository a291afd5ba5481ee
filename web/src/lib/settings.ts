// Build-time settings (web/settings.json or the file named by QUORVEL_WEB_SETTINGS at build
// time) and the checks that keep a misconfigured build from starting.

declare const __QUORVEL_SETTINGS__: Readonly<Record<string, string>>;
declare const __QUORVEL_LOCAL_ORIGIN__: string;
// The version of package.json; a settings file may name another.
declare const __QUORVEL_VERSION__: string;

export type SettingKey =
  | "AUTH_API_BASE_URL"
  | "STORAGE_API_BASE_URL"
  | "SUMMARY_API_BASE_URL"
  | "CALENDAR_API_BASE_URL"
  | "SUBSCRIPTION_API_BASE_URL"
  | "INSIGHTS_API_BASE_URL"
  | "WEB_BASE_URL"
  | "TERM_CONDITION_LINK"
  | "PRIVACY_POLICY_LINK"
  | "GOOGLE_CLIENT_ID"
  | "GOOGLE_REDIRECT_URI"
  | "API_VERIFY_SECRET_KEY"
  | "GLADIA_API_BASE_URL"
  | "GLADIA_API_KEY"
  | "ANALYTICS_KEY"
  | "ANALYTICS_HOST"
  | "ERROR_REPORTING_DSN"
  | "APP_VERSION"
  | "SUPPORT_EMAIL"
  | "SUPPORT_WHATSAPP_NUMBER"
  | "COMPANY_NAME";

export type SettingsSource = Readonly<Partial<Record<string, string | undefined>>>;

export const buildSettings: SettingsSource = __QUORVEL_SETTINGS__;

/** The version the interface reports: the settings' APP_VERSION, else package.json's. */
export function appVersion(source: SettingsSource = buildSettings): string {
  return (source.APP_VERSION ?? "").trim() || __QUORVEL_VERSION__;
}

/**
 * The loopback origins the build for trying the program locally may name (its stand-in of the
 * cloud and its stand-in of the speech service, over https, separated by blanks); empty in every
 * other build, where loopback stays refused.
 */
export const buildLocalOrigin: string = __QUORVEL_LOCAL_ORIGIN__;

const LOCAL_HOSTS = new Set(["localhost", "127.0.0.1", "::1", "[::1]"]);

export function readRequiredUrlSetting(
  key: SettingKey,
  source: SettingsSource = buildSettings,
  localOrigin: string = buildLocalOrigin,
): string {
  const value = (source[key] ?? "").trim();
  if (!value) throw new Error(`Missing required environment variable: ${key}`);
  let url: URL;
  try {
    url = new URL(value);
  } catch {
    throw new Error(`Invalid URL configured for ${key}`);
  }
  if (url.protocol !== "https:") throw new Error(`${key} must use HTTPS in production`);
  const admitted = localOrigin.split(/\s+/).filter(Boolean);
  if (LOCAL_HOSTS.has(url.hostname.toLowerCase()) && !admitted.includes(url.origin)) {
    throw new Error(`${key} cannot target localhost in production`);
  }
  return value;
}

export function readOptionalUrlSetting(
  key: SettingKey,
  source: SettingsSource = buildSettings,
  localOrigin: string = buildLocalOrigin,
): string {
  try {
    return readRequiredUrlSetting(key, source, localOrigin);
  } catch (error) {
    console.warn(`[config] ${(error as Error).message} — feature will be unavailable.`);
    return "";
  }
}

export function checkVerifySecretKey(source: SettingsSource = buildSettings): string {
  const key = (source.API_VERIFY_SECRET_KEY ?? "").trim();
  if (!key || key.toLowerCase() === "secret") {
    throw new Error(
      "Missing or insecure API_VERIFY_SECRET_KEY in production. Set a non-default value.",
    );
  }
  return key;
}

export interface AppConfig {
  AUTH_API_BASE_URL: string;
  STORAGE_API_BASE_URL: string;
  SUMMARY_API_BASE_URL: string;
  CALENDAR_API_BASE_URL: string;
  SUBSCRIPTION_API_BASE_URL: string;
  /** Empty when not configured: the analytics screen then has no base. */
  INSIGHTS_API_BASE_URL: string;
  API_VERIFY_SECRET_KEY: string;
  TERM_CONDITION_LINK: string;
  PRIVACY_POLICY_LINK: string;
  WEB_BASE_URL: string;
  GOOGLE_CLIENT_ID: string;
  GOOGLE_REDIRECT_URI: string;
  /** The speech service's origin; empty when not configured: live captions are unavailable then. */
  GLADIA_API_BASE_URL: string;
  GLADIA_API_KEY: string;
  ANALYTICS_KEY: string;
  ANALYTICS_HOST: string;
  ERROR_REPORTING_DSN: string;
  APP_VERSION: string;
  SUPPORT_EMAIL: string;
  SUPPORT_WHATSAPP_NUMBER: string;
  /** The maker's company, named in the settings screen's closing line. */
  COMPANY_NAME: string;
}

/** Runs every start-up check in its order; the first failure throws and the start stops. */
export function loadConfig(source: SettingsSource = buildSettings): AppConfig {
  const AUTH_API_BASE_URL = readRequiredUrlSetting("AUTH_API_BASE_URL", source);
  const STORAGE_API_BASE_URL = readRequiredUrlSetting("STORAGE_API_BASE_URL", source);
  const SUMMARY_API_BASE_URL = readRequiredUrlSetting("SUMMARY_API_BASE_URL", source);
  const CALENDAR_API_BASE_URL = readRequiredUrlSetting("CALENDAR_API_BASE_URL", source);
  const SUBSCRIPTION_API_BASE_URL = readRequiredUrlSetting("SUBSCRIPTION_API_BASE_URL", source);
  const INSIGHTS_API_BASE_URL = readOptionalUrlSetting("INSIGHTS_API_BASE_URL", source);
  const API_VERIFY_SECRET_KEY = checkVerifySecretKey(source);
  const direct = (key: SettingKey) => (source[key] ?? "").trim();
  return {
    AUTH_API_BASE_URL,
    STORAGE_API_BASE_URL,
    SUMMARY_API_BASE_URL,
    CALENDAR_API_BASE_URL,
    SUBSCRIPTION_API_BASE_URL,
    INSIGHTS_API_BASE_URL,
    API_VERIFY_SECRET_KEY,
    TERM_CONDITION_LINK: readRequiredUrlSetting("TERM_CONDITION_LINK", source),
    PRIVACY_POLICY_LINK: readRequiredUrlSetting("PRIVACY_POLICY_LINK", source),
    WEB_BASE_URL: readRequiredUrlSetting("WEB_BASE_URL", source),
    GOOGLE_CLIENT_ID: direct("GOOGLE_CLIENT_ID"),
    GOOGLE_REDIRECT_URI: direct("GOOGLE_REDIRECT_URI"),
    GLADIA_API_BASE_URL: readOptionalUrlSetting("GLADIA_API_BASE_URL", source),
    GLADIA_API_KEY: direct("GLADIA_API_KEY"),
    ANALYTICS_KEY: direct("ANALYTICS_KEY"),
    ANALYTICS_HOST: direct("ANALYTICS_HOST"),
    ERROR_REPORTING_DSN: direct("ERROR_REPORTING_DSN"),
    APP_VERSION: appVersion(source),
    SUPPORT_EMAIL: direct("SUPPORT_EMAIL"),
    SUPPORT_WHATSAPP_NUMBER: direct("SUPPORT_WHATSAPP_NUMBER"),
    COMPANY_NAME: direct("COMPANY_NAME"),
  };
}

let current: AppConfig | undefined;

/** The checked settings; the first call runs the start-up checks. */
export function config(): AppConfig {
  current ??= loadConfig();
  return current;
}

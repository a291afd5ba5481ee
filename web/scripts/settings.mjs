// Build-time settings of the interface: web/settings.json holds safe defaults on a reserved
// domain; a real build points QUORVEL_WEB_SETTINGS at a file of the same shape kept outside
// the repository. The values are checked again when the interface starts.
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
export const DEFAULT_SETTINGS_FILE = path.join(root, "settings.json");
/** The desktop core's settings, compiled into it; its policy admits the telemetry domains. */
export const CORE_SETTINGS_FILE = path.join(root, "..", "config", "native-settings.json");
/** The analytics ingestion host the interface uses when ANALYTICS_HOST is empty. */
export const DEFAULT_ANALYTICS_HOST = "https://eu.i.posthog.com";

export function settingsFile(env = process.env) {
  const chosen = env.QUORVEL_WEB_SETTINGS?.trim();
  return chosen ? path.resolve(chosen) : DEFAULT_SETTINGS_FILE;
}

/** Reads a settings file; every key must be one the defaults know, every value a text. */
export function loadSettings(file = settingsFile()) {
  const known = JSON.parse(readFileSync(DEFAULT_SETTINGS_FILE, "utf8"));
  const parsed = JSON.parse(readFileSync(file, "utf8"));
  if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed)) {
    throw new Error(`${file}: the settings must be one JSON object`);
  }
  const settings = Object.fromEntries(Object.keys(known).map((key) => [key, ""]));
  for (const [key, value] of Object.entries(parsed)) {
    if (!(key in known)) throw new Error(`${file}: unknown setting ${key}`);
    if (typeof value !== "string") throw new Error(`${file}: setting ${key} must be a text`);
    settings[key] = value;
  }
  return settings;
}

/** The domains whose subdomains the core's policy (connect-src) admits for telemetry. */
export function telemetryDomains(file = CORE_SETTINGS_FILE) {
  const core = JSON.parse(readFileSync(file, "utf8"));
  return { analytics: core.analytics_domain, errorReporting: core.error_reporting_domain };
}

function checkBelow(key, value, domain) {
  let url;
  try {
    url = new URL(value);
  } catch {
    throw new Error(`setting ${key} is not an address`);
  }
  if (url.protocol !== "https:" || !url.hostname.endsWith(`.${domain}`)) {
    throw new Error(
      `setting ${key} must be an https address below ${domain}: the desktop core's policy admits no other`,
    );
  }
}

/**
 * The analytics host and the error-reporting DSN must lie where the core's policy lets the page
 * connect, or every report would be refused in the window; the settings are given back.
 */
export function checkTelemetrySettings(settings, domains = telemetryDomains()) {
  checkBelow(
    "ANALYTICS_HOST",
    settings.ANALYTICS_HOST.trim() || DEFAULT_ANALYTICS_HOST,
    domains.analytics,
  );
  const dsn = settings.ERROR_REPORTING_DSN.trim();
  if (dsn) checkBelow("ERROR_REPORTING_DSN", dsn, domains.errorReporting);
  return settings;
}

// Build-time settings of the interface: web/settings.json holds safe defaults on a reserved
// domain; a real build points QUORVEL_WEB_SETTINGS at a file of the same shape kept outside
// the repository. The values are checked again when the interface starts.
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
export const DEFAULT_SETTINGS_FILE = path.join(root, "settings.json");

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

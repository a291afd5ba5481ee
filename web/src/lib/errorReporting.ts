// Error reports of the interface, scrubbed before they leave (errorScrub.ts). The client is a
// chunk of its own: errors raised before it is in are kept and handed to it once it is. The
// switch holds from the moment it changes: a report made while it is off is dropped before it is
// sent, and the desktop core, whose own reports follow the same switch, is told of every change.
import { hasNativeBridge, invoke } from "./native";
import { escapeRegExp } from "./regExp";
import { appVersion, buildSettings, type SettingsSource } from "./settings";
import { storage, STORAGE_KEYS } from "./storageKeys";
import type {
  ErrorReportingClient,
  ErrorReportingLoader,
  RenderErrorInfo,
} from "./telemetryClients";

export const ERROR_REPORTING_ENVIRONMENT = "production";
export type {
  ErrorReportingClient,
  ErrorReportingLoader,
  ErrorReportingOptions,
  RenderErrorInfo,
} from "./telemetryClients";

export function isErrorReportingEnabled(): boolean {
  return storage.get(STORAGE_KEYS.errorReportingEnabled) !== "false";
}

/** The core reads the switch at its next start; without the core there is nobody to tell. */
function tellCore(on: boolean): void {
  invoke("set_error_reporting_enabled", { enabled: on }).catch((error: unknown) => {
    console.warn("[error-reporting] the core was not told of the switch:", error);
  });
}

export function setErrorReportingEnabled(on: boolean): void {
  storage.set(STORAGE_KEYS.errorReportingEnabled, on ? "true" : "false");
  tellCore(on);
}

/** "localhost" anywhere, and the maker's web origin or any of its subdomains over https. */
export function tracePropagationTargets(webBaseUrl: string): (string | RegExp)[] {
  let host = "";
  try {
    host = new URL(webBaseUrl).host;
  } catch {
    // no valid origin: only the local one
  }
  return host
    ? ["localhost", new RegExp(`^https://([^/?#]+\\.)?${escapeRegExp(host)}(?=[/?#:]|$)`, "i")]
    : ["localhost"];
}

type Kept =
  { kind: "error"; error: unknown } | { kind: "render"; error: unknown; info: RenderErrorInfo };

// Errors raised while the client loads; a client that never arrives must not hold a run's worth.
const MAX_KEPT = 50;

let client: ErrorReportingClient | undefined;
let kept: Kept[] | undefined;

function keep(entry: Kept): void {
  // The same error reaches the root's hook and then the window's listener.
  if (!kept || kept.length >= MAX_KEPT || kept.some((k) => k.error === entry.error)) return;
  kept.push(entry);
}

function onWindowError(event: ErrorEvent): void {
  if (!client) keep({ kind: "error", error: event.error ?? event.message });
}

function onRejection(event: PromiseRejectionEvent): void {
  if (!client) keep({ kind: "error", error: event.reason });
}

const loadClient: ErrorReportingLoader = () => import("./errorReportingClient");

/**
 * First of the start-up steps, before the settings are checked: reporting runs when the switch
 * is on and a DSN is configured. The client's own handlers take over once it is in.
 */
export function initErrorReporting(
  settings: SettingsSource = buildSettings,
  load: ErrorReportingLoader = loadClient,
): Promise<void> {
  // The core's own reports follow the switch from its next start (its default is on too).
  if (!isErrorReportingEnabled() && hasNativeBridge()) tellCore(false);
  const dsn = (settings.ERROR_REPORTING_DSN ?? "").trim();
  if (!dsn || !isErrorReportingEnabled() || client || kept) return Promise.resolve();
  kept = [];
  window.addEventListener("error", onWindowError);
  window.addEventListener("unhandledrejection", onRejection);
  return load().then(
    ({ createErrorReportingClient }) => {
      const created = createErrorReportingClient({
        dsn,
        environment: ERROR_REPORTING_ENVIRONMENT,
        release: appVersion(settings),
        tracePropagationTargets: tracePropagationTargets(settings.WEB_BASE_URL ?? ""),
        enabled: isErrorReportingEnabled,
      });
      const waiting = kept ?? [];
      client = created;
      kept = undefined;
      window.removeEventListener("error", onWindowError);
      window.removeEventListener("unhandledrejection", onRejection);
      for (const entry of waiting) {
        if (entry.kind === "render") created.captureRenderError(entry.error, entry.info);
        else created.captureError(entry.error);
      }
    },
    (error: unknown) => {
      kept = undefined;
      window.removeEventListener("error", onWindowError);
      window.removeEventListener("unhandledrejection", onRejection);
      console.warn("[error-reporting] client could not be loaded:", error);
    },
  );
}

function reportRenderError(error: unknown, info: RenderErrorInfo): void {
  if (client) client.captureRenderError(error, info);
  else keep({ kind: "render", error, info });
}

// What the page does without hooks of its own: an uncaught or recoverable render error reaches
// the window's error listeners (the error overlay), a caught one the console.
function reportGlobally(error: unknown): void {
  if (typeof window.reportError === "function") window.reportError(error);
  else console.error(error);
}

/** The root's hooks: render errors go to the reports, then where they went before. */
export const rootErrorHooks = {
  onUncaughtError(error: unknown, info: RenderErrorInfo) {
    reportRenderError(error, info);
    reportGlobally(error);
  },
  onCaughtError(error: unknown, info: RenderErrorInfo) {
    reportRenderError(error, info);
    console.error(error);
  },
  onRecoverableError(error: unknown, info: RenderErrorInfo) {
    reportRenderError(error, info);
    reportGlobally(error);
  },
};

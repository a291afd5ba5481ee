// Product analytics: events go out only while the user has switched analytics on, scrubbed first.
// The client itself is a chunk of its own, fetched once a key is configured: calls made before it
// is in wait for it, in order.
import { withoutRouteKeys } from "./paths";
import { config } from "./settings";
import { storage, STORAGE_KEYS } from "./storageKeys";
import type {
  AnalyticsClient,
  AnalyticsClientLoader,
  AnalyticsProperties,
  AnalyticsValue,
} from "./telemetryClients";

export type {
  AnalyticsClient,
  AnalyticsClientLoader,
  AnalyticsClientOptions,
  AnalyticsProperties,
  AnalyticsValue,
} from "./telemetryClients";

/** The ingestion host when the settings name none (the build checks the same one). */
export const DEFAULT_ANALYTICS_HOST = "https://eu.i.posthog.com";

const SCRUBBED = "[scrubbed]";
const MAX_TEXT = 500;
// Calls made while the client loads; a client that never arrives must not hold a whole run's.
const MAX_PENDING = 200;

// A recording's name anywhere in a text ("storage refused a_mixed.wav (403)"), not only at its end.
const MEDIA_NAME = /\.(?:mp4|wav)(?![A-Za-z0-9])/;
const TOKEN = /^bearer /i;

function isSensitiveText(value: string): boolean {
  return (
    value.length > MAX_TEXT ||
    MEDIA_NAME.test(value) ||
    value.includes("\\Recordings\\") ||
    value.includes("/Recordings/") ||
    value.includes("gladia-audio-") ||
    TOKEN.test(value)
  );
}

// The client adds the page's address to every event (current address, path, referrer, first
// and entry addresses): a recording's key in them goes too.
function scrubValue(value: AnalyticsValue): AnalyticsValue {
  if (typeof value === "string") return isSensitiveText(value) ? SCRUBBED : withoutRouteKeys(value);
  if (Array.isArray(value)) return value.map(scrubValue);
  if (value !== null && typeof value === "object") {
    return scrubAnalyticsProperties(value as AnalyticsProperties);
  }
  return value;
}

/**
 * Texts that may reveal recordings, file paths or tokens become "[scrubbed]", and a recording's
 * key in an address its route's parameter, at any depth.
 */
export function scrubAnalyticsProperties(properties: AnalyticsProperties): AnalyticsProperties {
  return Object.fromEntries(
    Object.entries(properties).map(([key, value]) => [key, scrubValue(value)]),
  );
}

export function isAnalyticsEnabled(): boolean {
  return storage.get(STORAGE_KEYS.productAnalyticsEnabled) === "true";
}

type Call = (client: AnalyticsClient) => void;

let client: AnalyticsClient | undefined;
let pending: Call[] | undefined;

/** Runs the call on the client, or keeps it for when the client is in; nothing without a key. */
function withClient(call: Call): void {
  if (client) call(client);
  else if (pending && pending.length < MAX_PENDING) pending.push(call);
}

export function setAnalyticsEnabled(on: boolean): void {
  storage.set(STORAGE_KEYS.productAnalyticsEnabled, on ? "true" : "false");
  withClient((c) => c.setOptedIn(on));
}

export function trackEvent(name: string, properties?: AnalyticsProperties): void {
  if (!isAnalyticsEnabled()) return;
  withClient((c) => c.capture(name, properties));
}

export function identifyAnalyticsUser(id: string, properties: AnalyticsProperties): void {
  withClient((c) => c.identify(id, properties));
}

export function resetAnalyticsUser(): void {
  withClient((c) => {
    c.reset();
    // Resetting also forgets the consent: the switch decides it again.
    c.setOptedIn(isAnalyticsEnabled());
  });
}

const loadClient: AnalyticsClientLoader = () => import("./analyticsClient");

/** Once, at start-up: sets the client up when a key is configured. */
export function initAnalytics(
  settings: { ANALYTICS_KEY: string; ANALYTICS_HOST: string } = config(),
  load: AnalyticsClientLoader = loadClient,
): Promise<void> {
  const key = settings.ANALYTICS_KEY.trim();
  if (!key || client || pending) return Promise.resolve();
  pending = [];
  const host = settings.ANALYTICS_HOST.trim() || DEFAULT_ANALYTICS_HOST;
  return load().then(
    ({ createAnalyticsClient }) => {
      const created = createAnalyticsClient({
        key,
        host,
        scrub: scrubAnalyticsProperties,
        enabled: isAnalyticsEnabled,
      });
      created.setOptedIn(isAnalyticsEnabled());
      const waiting = pending ?? [];
      client = created;
      pending = undefined;
      for (const call of waiting) call(created);
    },
    (error: unknown) => {
      pending = undefined;
      console.warn("[analytics] client could not be loaded:", error);
    },
  );
}

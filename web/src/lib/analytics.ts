// Product analytics. Nothing is sent until the telemetry work connects a client and the user
// has switched analytics on; screens already report their events through here.
import { storage, STORAGE_KEYS } from "./storageKeys";

export type AnalyticsProperties = Record<
  string,
  string | number | boolean | null | undefined | readonly string[]
>;

export function trackEvent(_name: string, _properties?: AnalyticsProperties): void {
  // no analytics client in this build
}

/** Product analytics is on only when the user switched it on. */
export function isAnalyticsEnabled(): boolean {
  return storage.get(STORAGE_KEYS.productAnalyticsEnabled) === "true";
}

export function setAnalyticsEnabled(on: boolean): void {
  storage.set(STORAGE_KEYS.productAnalyticsEnabled, on ? "true" : "false");
}

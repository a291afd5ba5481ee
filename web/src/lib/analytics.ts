// Product analytics. Nothing is sent until the telemetry work connects a client and the user
// has switched analytics on; screens already report their events through here.

export type AnalyticsProperties = Record<
  string,
  string | number | boolean | null | undefined | readonly string[]
>;

export function trackEvent(_name: string, _properties?: AnalyticsProperties): void {
  // no analytics client in this build
}

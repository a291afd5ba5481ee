// The product-analytics client, in a chunk of its own (see analytics.ts). The build that never
// fetches scripts from the ingestion host, and without the bundled extras (click capture, replays,
// surveys), which the interface turns off anyway.
import posthog from "posthog-js/dist/module.slim.no-external.js";
import type {
  AnalyticsClient,
  AnalyticsClientOptions,
  AnalyticsProperties,
} from "./telemetryClients";

type Properties = Record<string, unknown>;

export function createAnalyticsClient(options: AnalyticsClientOptions): AnalyticsClient {
  const scrub = (properties: Properties) =>
    options.scrub(properties as AnalyticsProperties) as Properties;
  posthog.init(options.key, {
    api_host: options.host,
    autocapture: false,
    capture_pageview: false,
    capture_pageleave: false,
    disable_session_recording: true,
    persistence: "localStorage",
    opt_out_capturing_by_default: true,
    // Nothing but the interface's own events: no remote configuration, flags, surveys or tours.
    advanced_disable_flags: true,
    disable_surveys: true,
    disable_product_tours: true,
    disable_conversations: true,
    disable_web_experiments: true,
    disable_external_dependency_loading: true,
    capture_exceptions: false,
    capture_performance: false,
    capture_heatmaps: false,
    capture_dead_clicks: false,
    rageclick: false,
    before_send: (event) => {
      if (!event || !options.enabled()) return null;
      return {
        ...event,
        properties: scrub(event.properties),
        ...(event.$set ? { $set: scrub(event.$set) } : {}),
        ...(event.$set_once ? { $set_once: scrub(event.$set_once) } : {}),
      };
    },
  });
  return {
    capture: (name, properties) => void posthog.capture(name, properties as Properties),
    identify: (id, properties) => posthog.identify(id, properties as Properties),
    reset: () => posthog.reset(),
    setOptedIn: (on) =>
      on ? posthog.opt_in_capturing({ captureEventName: false }) : posthog.opt_out_capturing(),
  };
}

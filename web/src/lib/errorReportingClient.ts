// The error-reporting client, in a chunk of its own (see errorReporting.ts).
import {
  browserTracingIntegration,
  captureException,
  init,
  makeFetchTransport,
  reactErrorHandler,
} from "@sentry/react";
import {
  TRACES_SAMPLE_RATE,
  type ErrorReportingClient,
  type ErrorReportingOptions,
} from "./telemetryClients";
import { scrubErrorEvent } from "./errorScrub";

export function createErrorReportingClient(options: ErrorReportingOptions): ErrorReportingClient {
  const { enabled } = options;
  const handleRenderError = reactErrorHandler();
  init({
    dsn: options.dsn,
    environment: options.environment,
    release: options.release,
    dataCollection: { userInfo: false, cookies: false, urlQueryParams: false, httpBodies: [] },
    integrations: [browserTracingIntegration()],
    tracesSampleRate: TRACES_SAMPLE_RATE,
    tracePropagationTargets: options.tracePropagationTargets,
    beforeSend: (event) => (enabled() ? scrubErrorEvent(event) : null),
    // Traces leave as streamed spans, which do not pass the hook above: their names and attributes
    // (addresses, referrers) go through the same rules.
    beforeSendSpan: (span) => scrubErrorEvent(span),
    // Sessions and the client's own reports do not pass the hooks above: once the switch is
    // off, nothing at all is sent.
    transport: (transportOptions) => {
      const transport = makeFetchTransport(transportOptions);
      return {
        send: (envelope) => (enabled() ? transport.send(envelope) : Promise.resolve({})),
        flush: (timeout) => transport.flush(timeout),
      };
    },
  });
  return {
    captureError: (error) => void captureException(error),
    captureRenderError: (error, info) =>
      handleRenderError(error, { componentStack: info.componentStack ?? "" }),
  };
}

// What the interface needs of its two telemetry clients, which load as chunks of their own: the
// entry's modules and the clients' chunks both name these, and neither imports the other.

export type AnalyticsValue =
  | string
  | number
  | boolean
  | null
  | undefined
  | readonly AnalyticsValue[]
  | { readonly [key: string]: AnalyticsValue };

export type AnalyticsProperties = Record<string, AnalyticsValue>;

/** What the interface needs of the analytics client. */
export interface AnalyticsClient {
  capture(name: string, properties?: AnalyticsProperties): void;
  identify(id: string, properties: AnalyticsProperties): void;
  reset(): void;
  setOptedIn(on: boolean): void;
}

export interface AnalyticsClientOptions {
  key: string;
  host: string;
  /** Applied to every event's properties before it leaves. */
  scrub: (properties: AnalyticsProperties) => AnalyticsProperties;
  /** Read again for every event, so that nothing leaves once the switch is off. */
  enabled: () => boolean;
}

export type AnalyticsClientLoader = () => Promise<{
  createAnalyticsClient: (options: AnalyticsClientOptions) => AnalyticsClient;
}>;

export const TRACES_SAMPLE_RATE = 0.1;

/** What the root hands its error hooks beside the error. */
export interface RenderErrorInfo {
  componentStack?: string | undefined;
}

/** What the interface needs of the error-reporting client. */
export interface ErrorReportingClient {
  captureError(error: unknown): void;
  captureRenderError(error: unknown, info: RenderErrorInfo): void;
}

export interface ErrorReportingOptions {
  dsn: string;
  environment: string;
  release: string;
  /** Requests that carry trace headers. */
  tracePropagationTargets: (string | RegExp)[];
  /** Read again for every report, so that nothing leaves once the switch is off. */
  enabled: () => boolean;
}

export type ErrorReportingLoader = () => Promise<{
  createErrorReportingClient: (options: ErrorReportingOptions) => ErrorReportingClient;
}>;

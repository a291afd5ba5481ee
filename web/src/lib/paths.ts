// The one map of the interface's routes: the router, links and navigation take their paths from
// here, so a misspelt route fails to compile. Free of the router itself: the start-up script's
// telemetry reads the map too.
import { escapeRegExp } from "./regExp";

export const paths = {
  home: "/",
  dashboard: "/dashboard",
  meeting: "/meeting",
  recording: "/recordings/:key",
  upload: "/upload",
  integrations: "/integrations",
  analytics: "/analytics",
  settings: "/settings",
  subscription: "/subscription",
  /** Any other path: the router sends it to the dashboard. */
  fallback: "*",
} as const;

export type RouteName = keyof typeof paths;
export type RoutePath = (typeof paths)[RouteName];
/** A path the user can be sent to as it stands: one without parameters. */
export type StaticPath = Exclude<RoutePath, typeof paths.recording | typeof paths.fallback>;

/** The detail page of one recording. */
export const recordingPath = (key: string) =>
  paths.recording.replace(":key", encodeURIComponent(key));

// A route's parameter segment as it stands inside an address: up to the next separator, or to
// where a link written in a text ends.
const SEGMENT = String.raw`[^/?#\s"'<>\\]+`;

// The routes whose addresses hold a parameter (the detail page's holds the recording's key,
// which alone opens the recording), each as a pattern for its addresses and the route itself.
const PARAMETER_ROUTES = Object.values(paths)
  .filter((route) => route.includes("/:"))
  .map((route) => ({
    pattern: new RegExp(
      route
        .split("/")
        .map((part) => (part.startsWith(":") ? SEGMENT : escapeRegExp(part)))
        .join("/"),
      "g",
    ),
    route,
  }));

/**
 * The text with every route parameter inside an address written as the route writes it
 * ("/recordings/:key"), wherever the address stands: a link, a path or a request to the API.
 */
export function withoutRouteKeys(text: string): string {
  return PARAMETER_ROUTES.reduce((out, { pattern, route }) => out.replace(pattern, route), text);
}

// The one map of the interface's routes: the router, links and navigation take their paths from
// here, so a misspelt route fails to compile.
import { generatePath } from "react-router";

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
export const recordingPath = (key: string) => generatePath(paths.recording, { key });

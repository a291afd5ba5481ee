import { lazy, Suspense, type ReactNode } from "react";
import { createBrowserRouter, Navigate, Outlet, type RouteObject } from "react-router";
import { AuthGate } from "../features/auth/AuthGate";
import { paths } from "../lib/paths";
import { IntegrationLinkListener } from "./IntegrationLinkListener";

// Each screen is a chunk of its own, fetched when its route is first shown: the start-up script
// carries only what the sign-in screen needs.
const MeetingPage = lazy(() =>
  import("./pages/MeetingPage").then((m) => ({ default: m.MeetingPage })),
);
const SettingsPage = lazy(() =>
  import("./pages/SettingsPage").then((m) => ({ default: m.SettingsPage })),
);
const UploadPage = lazy(() =>
  import("./pages/UploadPage").then((m) => ({ default: m.UploadPage })),
);
const DashboardPage = lazy(() =>
  import("./pages/DashboardPage").then((m) => ({ default: m.DashboardPage })),
);
const AnalyticsPage = lazy(() =>
  import("./pages/AnalyticsPage").then((m) => ({ default: m.AnalyticsPage })),
);
const RecordingDetailPage = lazy(() =>
  import("./pages/RecordingDetailPage").then((m) => ({ default: m.RecordingDetailPage })),
);
const SubscriptionPage = lazy(() =>
  import("./pages/SubscriptionPage").then((m) => ({ default: m.SubscriptionPage })),
);
const PlaceholderPage = lazy(() =>
  import("./pages/PlaceholderPage").then((m) => ({ default: m.PlaceholderPage })),
);

function Root() {
  return (
    <>
      <IntegrationLinkListener />
      <Outlet />
    </>
  );
}

// Screens come from memory in a moment; nothing is shown meanwhile rather than a flash.
const gated = (page: ReactNode) => (
  <AuthGate>
    <Suspense fallback={null}>{page}</Suspense>
  </AuthGate>
);
const dashboard = <DashboardPage />;

export const routes: RouteObject[] = [
  {
    path: paths.home,
    element: <Root />,
    children: [
      { index: true, element: gated(dashboard) },
      { path: paths.dashboard, element: gated(dashboard) },
      { path: paths.meeting, element: gated(<MeetingPage />) },
      { path: paths.recording, element: gated(<RecordingDetailPage />) },
      { path: paths.upload, element: gated(<UploadPage />) },
      { path: paths.integrations, element: gated(<PlaceholderPage title="integrations" />) },
      { path: paths.analytics, element: gated(<AnalyticsPage />) },
      { path: paths.settings, element: gated(<SettingsPage />) },
      { path: paths.subscription, element: gated(<SubscriptionPage />) },
      { path: paths.fallback, element: <Navigate to={paths.dashboard} replace /> },
    ],
  },
];

export function createAppRouter() {
  return createBrowserRouter(routes);
}

import type { ReactNode } from "react";
import { createBrowserRouter, Navigate, Outlet, type RouteObject } from "react-router";
import { AuthGate } from "../features/auth/AuthGate";
import { MeetingPage } from "../features/meeting/MeetingPage";
import { IntegrationLinkListener } from "./IntegrationLinkListener";
import { PlaceholderPage } from "./pages/PlaceholderPage";

function Root() {
  return (
    <>
      <IntegrationLinkListener />
      <Outlet />
    </>
  );
}

const gated = (page: ReactNode) => <AuthGate>{page}</AuthGate>;
const dashboard = <PlaceholderPage title="Dashboard" />;

export const routes: RouteObject[] = [
  {
    path: "/",
    element: <Root />,
    children: [
      { index: true, element: gated(dashboard) },
      { path: "dashboard", element: gated(dashboard) },
      { path: "meeting", element: gated(<MeetingPage />) },
      { path: "recordings/:key", element: gated(<PlaceholderPage title="recordings" />) },
      {
        path: "upload",
        element: gated(<PlaceholderPage title="header_nav_upload_past_meeting" />),
      },
      { path: "integrations", element: gated(<PlaceholderPage title="integrations" />) },
      { path: "analytics", element: gated(<PlaceholderPage title="sidebar_nav_analytics" />) },
      {
        path: "settings",
        element: gated(<PlaceholderPage title="header_nav_settings" showRootSidebar={false} />),
      },
      {
        path: "subscription",
        element: gated(<PlaceholderPage title="header_nav_my_subscription" />),
      },
      { path: "*", element: <Navigate to="/dashboard" replace /> },
    ],
  },
];

export function createAppRouter() {
  return createBrowserRouter(routes);
}

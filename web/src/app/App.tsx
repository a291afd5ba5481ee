import { QueryClientProvider } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { RouterProvider } from "react-router";
import { ToastProvider } from "../components/ui/toast";
import { AuthProvider } from "../features/auth/AuthProvider";
import { NotificationWatcher } from "../features/notifications";
import { RecordingProvider } from "../features/recording/RecordingProvider";
import { UpdateBanner, UpdateScheduler } from "../features/updater";
import { trackEvent } from "../lib/analytics";
import { queryClient } from "../lib/queryClient";
import { config } from "../lib/settings";
import { RootErrorBoundary } from "./RootErrorBoundary";
import { createAppRouter } from "./router";
import { ThemeProvider } from "./theme";

function AppOpened() {
  useEffect(() => {
    trackEvent("app_opened", { app_version: config().APP_VERSION });
  }, []);
  return null;
}

export function App({ router: given }: { router?: ReturnType<typeof createAppRouter> }) {
  const [router] = useState(() => given ?? createAppRouter());
  return (
    <QueryClientProvider client={queryClient}>
      <ThemeProvider>
        <ToastProvider>
          <AuthProvider>
            <AppOpened />
            <UpdateScheduler />
            <NotificationWatcher />
            <RootErrorBoundary>
              {/* One recording state for the window, above the routes. */}
              <RecordingProvider>
                <RouterProvider router={router} />
              </RecordingProvider>
            </RootErrorBoundary>
            <UpdateBanner />
          </AuthProvider>
        </ToastProvider>
      </ThemeProvider>
    </QueryClientProvider>
  );
}

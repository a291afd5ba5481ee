import { lazy, Suspense, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useAuth } from "./authContext";

// The sign-in screen and its form library load beside the start-up script, not inside it.
const AuthScreen = lazy(() => import("./AuthScreen").then((m) => ({ default: m.AuthScreen })));

export function AuthLoadingScreen() {
  const { t } = useTranslation();
  return (
    <div
      className="flex min-h-screen flex-col items-center justify-center gap-4 bg-[#121018] text-white"
      role="status"
    >
      <span
        className="h-10 w-10 animate-spin rounded-full border-4 border-white/20 border-t-brand"
        aria-hidden
      />
      <p className="text-sm text-white/80">{t("auth_loading")}</p>
    </div>
  );
}

export function AuthGate({ children }: { children: ReactNode }) {
  const { user, isLoading } = useAuth();
  if (isLoading) return <AuthLoadingScreen />;
  if (!user) {
    return (
      <Suspense fallback={<AuthLoadingScreen />}>
        <AuthScreen />
      </Suspense>
    );
  }
  return <>{children}</>;
}

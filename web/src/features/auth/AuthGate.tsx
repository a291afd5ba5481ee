import { lazy, Suspense, type ReactNode } from "react";
import { AuthLoadingScreen } from "./AuthLoadingScreen";
import { useAuth } from "./authContext";

// The sign-in screen and its form library load beside the start-up script, not inside it.
const AuthScreen = lazy(() => import("./AuthScreen").then((m) => ({ default: m.AuthScreen })));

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

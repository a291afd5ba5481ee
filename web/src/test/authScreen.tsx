import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, vi, type Mock } from "vitest";
import { ToastProvider } from "../components/ui/toast";
import { AuthProvider } from "../features/auth/AuthProvider";
import { AuthScreen } from "../features/auth/AuthScreen";
import { i18n } from "../i18n";
import { installFakeBridge } from "./fakeBridge";

/** The sign-in screen within the window's providers, with `before` beside it (a menu, say). */
export function renderAuthScreen(before?: ReactNode) {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <ToastProvider>
        <AuthProvider>
          <MemoryRouter>
            {before}
            <AuthScreen />
          </MemoryRouter>
        </AuthProvider>
      </ToastProvider>
    </QueryClientProvider>,
  );
}

/**
 * Every test of the calling file gets a service that signs anyone in, a core answering null, and
 * English back afterwards; answers the current test's fetch stub.
 */
export function signInServicePerTest(): () => Mock<typeof fetch> {
  let fetchMock: Mock<typeof fetch>;
  beforeEach(() => {
    installFakeBridge().invoke.mockResolvedValue(null);
    fetchMock = vi.fn<typeof fetch>(
      async () => new Response(JSON.stringify({ data: { user: { id: 1 } } }), { status: 200 }),
    );
    vi.stubGlobal("fetch", fetchMock);
    vi.spyOn(console, "error").mockImplementation(() => {});
  });
  afterEach(async () => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
    await i18n.changeLanguage("en");
  });
  return () => fetchMock;
}

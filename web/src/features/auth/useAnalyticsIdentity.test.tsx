import { act, renderHook } from "@testing-library/react";
import { createElement, type ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createI18n } from "../../i18n";
import type { User } from "./types";
import { useAnalyticsIdentity } from "./useAnalyticsIdentity";

const analytics = vi.hoisted(() => ({ identify: vi.fn(), reset: vi.fn() }));
vi.mock("../../lib/analytics", () => ({
  identifyAnalyticsUser: analytics.identify,
  resetAnalyticsUser: analytics.reset,
}));

afterEach(() => {
  vi.restoreAllMocks();
  analytics.identify.mockClear();
  analytics.reset.mockClear();
});

function inLanguages(languages: string[]) {
  vi.spyOn(window.navigator, "languages", "get").mockReturnValue(languages);
  vi.spyOn(window.navigator, "language", "get").mockReturnValue(languages[0] ?? "");
  const i18n = createI18n(true);
  const wrapper = ({ children }: { children: ReactNode }) =>
    createElement(I18nextProvider, { i18n }, children);
  return { i18n, wrapper };
}

const USER = { id: 7, email: "ada@quorvel.example" } as User;

describe("the analytics identity", () => {
  it.each([
    { languages: ["en-US", "en"], locale: "en-US" },
    { languages: ["fr-CA"], locale: "fr-CA" },
    { languages: ["fr"], locale: "fr" },
  ])("names the language as detected: $languages -> $locale", ({ languages, locale }) => {
    const { wrapper } = inLanguages(languages);
    renderHook(() => useAnalyticsIdentity(USER, false), { wrapper });
    expect(analytics.identify).toHaveBeenCalledWith("7", {
      email: USER.email,
      locale,
      app_version: expect.any(String),
    });
  });

  it("identifies again with the language chosen; nobody while restoring or signed out", async () => {
    const { i18n, wrapper } = inLanguages(["en-US"]);
    const view = renderHook(
      ({ user, restoring }: { user: User | null; restoring: boolean }) =>
        useAnalyticsIdentity(user, restoring),
      { wrapper, initialProps: { user: USER as User | null, restoring: true } },
    );
    expect(analytics.identify).not.toHaveBeenCalled();
    view.rerender({ user: USER, restoring: false });
    await act(() => i18n.changeLanguage("jp"));
    expect(analytics.identify.mock.calls.map(([, p]) => (p as { locale: string }).locale)).toEqual([
      "en-US",
      "jp",
    ]);
    view.rerender({ user: null, restoring: false });
    expect(analytics.reset).toHaveBeenCalledTimes(1);
  });
});

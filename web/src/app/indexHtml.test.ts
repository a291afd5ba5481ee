import { readFileSync } from "node:fs";
import { join } from "node:path";
import { afterEach, describe, expect, it, vi } from "vitest";

// The page runs under a script policy that allows only the hashed theme snippet.
const html = readFileSync(join(import.meta.dirname, "../../index.html"), "utf8");
const doc = new DOMParser().parseFromString(html, "text/html");
const inline = [...doc.querySelectorAll("script")].filter((s) => !s.hasAttribute("src"));

describe("index.html", () => {
  it("has the single theme snippet as its only inline script, and no inline handlers", () => {
    expect(inline).toHaveLength(1);
    expect(inline[0]?.parentElement?.tagName).toBe("HEAD");
    const handlers = [...doc.querySelectorAll("*")].flatMap((el) =>
      el.getAttributeNames().filter((name) => name.toLowerCase().startsWith("on")),
    );
    expect(handlers).toEqual([]);
    expect(doc.querySelector('script[type="module"]')?.getAttribute("src")).toBe("/src/main.tsx");
  });

  describe("theme snippet", () => {
    const runSnippet = new Function(inline[0]?.textContent ?? "") as () => void;

    afterEach(() => {
      vi.restoreAllMocks();
      vi.unstubAllGlobals();
      localStorage.clear();
      document.documentElement.classList.remove("dark");
    });

    it.each([
      { stored: "dark", systemDark: false, dark: true },
      { stored: "light", systemDark: true, dark: false },
      { stored: "system", systemDark: true, dark: true },
      { stored: "system", systemDark: false, dark: false },
      { stored: "Dark", systemDark: true, dark: true },
      { stored: "Dark", systemDark: false, dark: false },
      { stored: null, systemDark: true, dark: true },
    ])(
      "stored theme $stored, system dark $systemDark -> dark class $dark",
      ({ stored, systemDark, dark }) => {
        if (stored !== null) localStorage.setItem("appearance-theme", stored);
        vi.stubGlobal("matchMedia", (query: string) => ({
          matches: systemDark && query === "(prefers-color-scheme: dark)",
        }));
        runSnippet();
        expect(document.documentElement.classList.contains("dark")).toBe(dark);
      },
    );

    it("does not break startup when storage is unavailable", () => {
      vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
        throw new DOMException("denied", "SecurityError");
      });
      expect(runSnippet).not.toThrow();
      expect(document.documentElement.classList.contains("dark")).toBe(false);
    });
  });
});

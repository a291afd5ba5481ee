import { afterEach, describe, expect, it, vi } from "vitest";
import { showFatalErrorOverlay } from "./fatalErrors";
import { normaliseZoom, readStoredZoom } from "./layout/zoom";

afterEach(() => {
  document.body.innerHTML = "";
  vi.restoreAllMocks();
});

describe("zoom", () => {
  it.each([
    { stored: null, factor: 1 },
    { stored: "3", factor: 2 },
    { stored: "abc", factor: 1 },
    { stored: "0.449", factor: 0.5 },
    { stored: "1.234", factor: 1.23 },
    { stored: "Infinity", factor: 1 },
  ])("stored $stored opens at $factor", ({ stored, factor }) => {
    if (stored !== null) localStorage.setItem("app-zoom-level", stored);
    expect(readStoredZoom()).toBe(factor);
  });

  it("steps by ten percent without drifting", () => {
    let f = 0.5;
    const seen: number[] = [];
    for (let i = 0; i < 16; i++) seen.push(Math.round((f = normaliseZoom(f + 0.1)) * 100));
    expect(seen).toEqual([
      60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 200,
    ]);
  });
});

describe("error overlay", () => {
  it("shows the error as text, never as markup, and stacks", () => {
    const hostile = '<img src=x onerror="window.__pwned=1">';
    showFatalErrorOverlay(hostile, "at <script>x</script>");
    showFatalErrorOverlay("second");
    const overlays = document.querySelectorAll("[data-fatal-error-overlay]");
    expect(overlays).toHaveLength(2);
    expect(document.querySelector("img")).toBeNull();
    expect(document.querySelector("script")).toBeNull();
    expect(overlays[0]?.querySelector("pre")?.textContent).toBe(
      `${hostile}\n\nat <script>x</script>`,
    );
    expect(overlays[0]).toHaveTextContent("⚠️ Application Error");
  });
});

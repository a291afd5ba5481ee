import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { autoPageSize, useAutoPageSize } from "./useAutoPageSize";

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("automatic page size", () => {
  it.each([
    { height: 0, size: 9 },
    { height: 400, size: 9 },
    { height: 679, size: 9 },
    { height: 680, size: 10 },
    { height: 768, size: 11 },
    { height: 1080, size: 15 },
    { height: 3880, size: 50 },
    { height: 10_000, size: 50 },
  ])("a height of $height holds $size rows", ({ height, size }) => {
    expect(autoPageSize(height)).toBe(size);
  });

  it("follows the window without a visual viewport", () => {
    vi.stubGlobal("visualViewport", undefined);
    vi.stubGlobal("innerHeight", 768);
    const { result } = renderHook(() => useAutoPageSize());
    expect(result.current).toBe(11);
    act(() => {
      vi.stubGlobal("innerHeight", 1080);
      window.dispatchEvent(new Event("resize"));
    });
    expect(result.current).toBe(15);
  });

  it("prefers the visual viewport and follows its own resizes", () => {
    const viewport = Object.assign(new EventTarget(), { height: 680 });
    vi.stubGlobal("visualViewport", viewport);
    vi.stubGlobal("innerHeight", 3880);
    const { result } = renderHook(() => useAutoPageSize());
    expect(result.current).toBe(10);
    act(() => {
      viewport.height = 1080;
      viewport.dispatchEvent(new Event("resize"));
    });
    expect(result.current).toBe(15);
  });
});

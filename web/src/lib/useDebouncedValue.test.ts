import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useDebouncedValue } from "./useDebouncedValue";

afterEach(() => {
  vi.useRealTimers();
});

describe("useDebouncedValue", () => {
  it("settles 300 ms after the last change, each change restarting the wait", () => {
    vi.useFakeTimers();
    const { result, rerender } = renderHook(({ text }) => useDebouncedValue(text), {
      initialProps: { text: "" },
    });
    rerender({ text: "a" });
    act(() => vi.advanceTimersByTime(200));
    rerender({ text: "ab" });
    act(() => vi.advanceTimersByTime(200));
    expect(result.current).toBe("");
    act(() => vi.advanceTimersByTime(99));
    expect(result.current).toBe("");
    act(() => vi.advanceTimersByTime(1));
    expect(result.current).toBe("ab");
  });
});

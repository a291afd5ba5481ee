import { renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { clampPageIndex, lastPageIndex, usePageClamp } from "./pagination";

describe("page clamp", () => {
  it.each([
    { pageIndex: 0, pageSize: 10, total: 0, clamped: 0 },
    { pageIndex: 3, pageSize: 10, total: 0, clamped: 0 },
    { pageIndex: 2, pageSize: 10, total: 25, clamped: 2 },
    { pageIndex: 3, pageSize: 10, total: 25, clamped: 2 },
    { pageIndex: 9, pageSize: 10, total: 30, clamped: 2 },
    { pageIndex: 2, pageSize: 10, total: 31, clamped: 2 },
    { pageIndex: -1, pageSize: 10, total: 31, clamped: 0 },
    { pageIndex: 4, pageSize: 0, total: 31, clamped: 0 },
  ])(
    "page $pageIndex of size $pageSize with $total rows is $clamped",
    ({ pageIndex, pageSize, total, clamped }) => {
      expect(clampPageIndex(pageIndex, pageSize, total)).toBe(clamped);
      expect(clampPageIndex(pageIndex, pageSize, total)).toBeLessThanOrEqual(
        lastPageIndex(total, pageSize),
      );
    },
  );

  it("moves to the last page once an answer shows the page lies past it, not before", () => {
    const onChange = vi.fn();
    const { rerender } = renderHook(
      ({ total }: { total: number | undefined }) => usePageClamp(4, 10, total, onChange),
      { initialProps: { total: undefined as number | undefined } },
    );
    expect(onChange).not.toHaveBeenCalled();
    rerender({ total: 45 });
    expect(onChange).not.toHaveBeenCalled();
    rerender({ total: 12 });
    expect(onChange).toHaveBeenCalledExactlyOnceWith(1);
  });
});

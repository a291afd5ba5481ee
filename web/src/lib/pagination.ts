// Page arithmetic shared by every paged list.
import { useEffect } from "react";

/** The index of the last page (0 for an empty list, or a size that is not positive). */
export function lastPageIndex(total: number, pageSize: number): number {
  if (!(pageSize > 0) || !(total > 0)) return 0;
  return Math.ceil(total / pageSize) - 1;
}

/** A page index within the list: one past the end (rows vanished elsewhere) becomes the last. */
export function clampPageIndex(pageIndex: number, pageSize: number, total: number): number {
  return Math.min(Math.max(0, Math.floor(pageIndex)), lastPageIndex(total, pageSize));
}

/**
 * Moves to the last page once an answer shows the current one lies past it. `total` is
 * undefined while no answer for the current page is in (a page kept on screen from before
 * does not count), so a clamp never acts on an old total.
 */
export function usePageClamp(
  pageIndex: number,
  pageSize: number,
  total: number | undefined,
  onPageIndexChange: (pageIndex: number) => void,
): void {
  useEffect(() => {
    if (total === undefined) return;
    const clamped = clampPageIndex(pageIndex, pageSize, total);
    if (clamped !== pageIndex) onPageIndexChange(clamped);
  }, [pageIndex, pageSize, total, onPageIndexChange]);
}

// A page size that roughly fills the window: as many rows as fit, plus a few to scroll.
import { useEffect, useState } from "react";

export interface AutoPageSizeOptions {
  estimatedRowHeight: number;
  estimatedChromeHeight: number;
  bufferRows: number;
  minPageSize: number;
  maxPageSize: number;
}

export const AUTO_PAGE_SIZE_OPTIONS: AutoPageSizeOptions = {
  estimatedRowHeight: 80,
  estimatedChromeHeight: 200,
  bufferRows: 4,
  minPageSize: 9,
  maxPageSize: 50,
};

export function autoPageSize(
  height: number,
  options: AutoPageSizeOptions = AUTO_PAGE_SIZE_OPTIONS,
): number {
  const room = Math.max(0, height - options.estimatedChromeHeight);
  const rows = Math.floor(room / options.estimatedRowHeight);
  return Math.max(options.minPageSize, Math.min(options.maxPageSize, rows + options.bufferRows));
}

/** The visual viewport's height where the web view has one (it shrinks with zoom), else the window's. */
function viewportHeight(): number {
  return window.visualViewport?.height ?? window.innerHeight;
}

function currentSize(options: AutoPageSizeOptions): number {
  return typeof window === "undefined"
    ? options.minPageSize
    : autoPageSize(viewportHeight(), options);
}

/** Follows resizes of the window and of the visual viewport; an unchanged size renders nothing. */
export function useAutoPageSize(options: AutoPageSizeOptions = AUTO_PAGE_SIZE_OPTIONS): number {
  const [size, setSize] = useState(() => currentSize(options));
  const { estimatedRowHeight, estimatedChromeHeight, bufferRows, minPageSize, maxPageSize } =
    options;
  useEffect(() => {
    const settings = {
      estimatedRowHeight,
      estimatedChromeHeight,
      bufferRows,
      minPageSize,
      maxPageSize,
    };
    const update = () => setSize(currentSize(settings));
    update();
    const viewport = window.visualViewport;
    window.addEventListener("resize", update);
    viewport?.addEventListener("resize", update);
    return () => {
      window.removeEventListener("resize", update);
      viewport?.removeEventListener("resize", update);
    };
  }, [estimatedRowHeight, estimatedChromeHeight, bufferRows, minPageSize, maxPageSize]);
  return size;
}

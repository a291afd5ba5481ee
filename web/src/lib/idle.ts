// Work that can wait for a moment when the page has nothing else to do: between frames where the
// engine reports idle time, else on a timer (engines without idle callbacks).

/** Runs `work` once the page is idle, or after `timeout` ms at the latest; returns its cancel. */
export function whenIdle(work: () => void, timeout?: number): () => void {
  if (typeof window.requestIdleCallback === "function") {
    const id = requestIdleCallback(() => work(), timeout === undefined ? undefined : { timeout });
    return () => cancelIdleCallback(id);
  }
  const id = setTimeout(work);
  return () => clearTimeout(id);
}

// The one debounce of the interface: typed input settles before it becomes a request.
import { useEffect, useState } from "react";

/** How long typing must pause before a search is sent. */
export const DEBOUNCE_MS = 300;

/** The value as it stood once it stopped changing for `delayMs`; each change restarts the wait. */
export function useDebouncedValue<T>(value: T, delayMs: number = DEBOUNCE_MS): T {
  const [settled, setSettled] = useState(value);
  useEffect(() => {
    const timer = setTimeout(() => setSettled(value), delayMs);
    return () => clearTimeout(timer);
  }, [value, delayMs]);
  return settled;
}

import { useEffect } from "react";
import { checkForUpdates } from "./updaterStore";

export const UPDATE_CHECK_DELAY_MS = 5_000;
export const UPDATE_CHECK_INTERVAL_MS = 86_400_000;

/** Checks silently a moment after start, then once a day, for as long as it is mounted. */
export function UpdateScheduler() {
  useEffect(() => {
    let interval: ReturnType<typeof setInterval> | undefined;
    const first = setTimeout(() => {
      void checkForUpdates({ silent: true });
      interval = setInterval(
        () => void checkForUpdates({ silent: true }),
        UPDATE_CHECK_INTERVAL_MS,
      );
    }, UPDATE_CHECK_DELAY_MS);
    return () => {
      clearTimeout(first);
      clearInterval(interval);
    };
  }, []);
  return null;
}

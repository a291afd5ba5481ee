import { useSyncExternalStore } from "react";
import { getUpdaterRevision, getUpdaterState, subscribeToUpdater } from "./updaterStore";

const subscribe = (notify: () => void) => subscribeToUpdater(() => notify());

/** The update state, read again on every change (a version put off included). */
export function useUpdaterState() {
  useSyncExternalStore(subscribe, getUpdaterRevision);
  return getUpdaterState();
}

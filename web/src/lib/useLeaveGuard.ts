// The one guard against leaving a screen while work that leaving would lose runs: the window's
// unload prompt (closing or reloading; the desktop core honours it when the window is closed) and
// the router's blocker, which holds back, forward and every in-app link until the user answers.
// The blocker undoes a back by itself, so no history entries are pushed to catch it.
import { useEffect } from "react";
import { useBlocker } from "react-router";

export interface LeaveGuard {
  /** A move to another page waits for the user's answer. */
  asking: boolean;
  /** Lets the waiting move go on. */
  proceed: () => void;
  /** Drops the waiting move: the user stays. */
  reset: () => void;
}

/** While `active`, moves to another path wait and the window's unload asks with `unloadText`. */
export function useLeaveGuard(active: boolean, unloadText: string): LeaveGuard {
  const blocker = useBlocker(
    ({ currentLocation, nextLocation }) =>
      active && currentLocation.pathname !== nextLocation.pathname,
  );

  useEffect(() => {
    if (!active) return;
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      event.returnValue = unloadText;
      return unloadText;
    };
    window.addEventListener("beforeunload", onBeforeUnload);
    return () => window.removeEventListener("beforeunload", onBeforeUnload);
  }, [active, unloadText]);

  const asking = blocker.state === "blocked";
  return {
    asking,
    proceed: () => {
      if (blocker.state === "blocked") blocker.proceed();
    },
    reset: () => {
      if (blocker.state === "blocked") blocker.reset();
    },
  };
}

// The one guard against leaving a screen while work that leaving would lose runs: the window's
// unload prompt (closing or reloading; the desktop core shows it when the window is closed) and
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

/** While `active`, the window's unload (a close, a reload) asks with `text` first. */
export function useUnloadPrompt(active: boolean, text: string): void {
  useEffect(() => {
    if (!active) return;
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      event.returnValue = text;
      return text;
    };
    window.addEventListener("beforeunload", onBeforeUnload);
    return () => window.removeEventListener("beforeunload", onBeforeUnload);
  }, [active, text]);
}

/**
 * While `active`, moves to another path wait, and the window's unload asks with `unloadText`
 * when one is given (without, the caller's work has an unload prompt of its own elsewhere).
 */
export function useLeaveGuard(active: boolean, unloadText?: string): LeaveGuard {
  const blocker = useBlocker(
    ({ currentLocation, nextLocation }) =>
      active && currentLocation.pathname !== nextLocation.pathname,
  );
  useUnloadPrompt(active && unloadText !== undefined, unloadText ?? "");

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

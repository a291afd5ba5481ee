import { useEffect, useEffectEvent } from "react";
import type { EventName, Events } from "./events";
import { listen } from "./index";

export interface NativeEventOptions {
  /** Listening starts this long after mounting, so that nothing delivered earlier is taken. */
  delayMs?: number;
  /** Console lines for a failing handler, a failed registration and a failed removal. */
  logs: { handler: string; listen: string; cleanup: string };
}

/**
 * Listens to one native event while the component is mounted. The handler always sees the
 * component's latest props and state; a failure of it (thrown or rejected) is logged.
 */
export function useNativeEvent<K extends EventName>(
  event: K,
  handler: (payload: Events[K]) => void | Promise<void>,
  { delayMs = 0, logs }: NativeEventOptions,
): void {
  const onPayload = useEffectEvent((payload: Events[K]) => {
    try {
      const result = handler(payload);
      if (result instanceof Promise)
        result.catch((error: unknown) => console.error(logs.handler, error));
    } catch (error) {
      console.error(logs.handler, error);
    }
  });
  const { listen: listenLog, cleanup: cleanupLog } = logs;

  useEffect(() => {
    let disposed = false;
    let unlisten: (() => void) | undefined;
    const remove = () => {
      try {
        unlisten?.();
      } catch (error) {
        console.error(cleanupLog, error);
      }
      unlisten = undefined;
    };
    const timer = setTimeout(() => {
      listen(event, (delivered) => onPayload(delivered.payload)).then(
        (remover) => {
          unlisten = remover;
          // Unmounted while the registration was on its way.
          if (disposed) remove();
        },
        (error: unknown) => console.error(listenLog, error),
      );
    }, delayMs);
    return () => {
      disposed = true;
      clearTimeout(timer);
      remove();
    };
  }, [event, delayMs, listenLog, cleanupLog]);
}

// The screen recorders (the page's own and the core's) with their chunk transport load with the
// first screen recording, not with the window: the start-up script carries only what tells
// which recorder applies and whether the core records already (coreScreen.ts).
import type { EndedListener } from "./webScreenRecorder";

type WebModule = typeof import("./webScreenRecorder");
type CoreModule = typeof import("./nativeScreenRecorder");

export interface ScreenRecorders {
  web: WebModule["WebScreenRecorder"];
  core: CoreModule["NativeScreenRecorder"];
  /** What either recorder throws for a pause or resume it cannot do. */
  pauseUnsupported: string;
}

let loaded: ScreenRecorders | undefined;
let loading: Promise<ScreenRecorders> | undefined;
let announce: (recorders: ScreenRecorders) => void = () => {};
const announced = new Promise<ScreenRecorders>((resolve) => (announce = resolve));

/** Loads the recorders once; a failed load (a missing chunk) is tried again on the next call. */
export function loadScreenRecorders(): Promise<ScreenRecorders> {
  loading ??= Promise.all([import("./webScreenRecorder"), import("./nativeScreenRecorder")]).then(
    ([web, core]) => {
      loaded = {
        web: web.WebScreenRecorder,
        core: core.NativeScreenRecorder,
        pauseUnsupported: web.PAUSE_UNSUPPORTED,
      };
      announce(loaded);
      return loaded;
    },
    (error: unknown) => {
      loading = undefined;
      throw error;
    },
  );
  return loading;
}

/** The recorders if they are loaded; before that none of them can be recording. */
export function loadedScreenRecorders(): ScreenRecorders | undefined {
  return loaded;
}

/**
 * Tells `listener` of a page recording that ends by itself (sharing stopped, recorder failure),
 * from whenever the recorders load; the returned function ends the subscription.
 */
export function onScreenRecordingEnded(listener: EndedListener): () => void {
  if (loaded) return loaded.web.onEnded(listener);
  let off: (() => void) | undefined;
  let ended = false;
  void announced.then((recorders) => {
    if (!ended) off = recorders.web.onEnded(listener);
  });
  return () => {
    ended = true;
    off?.();
  };
}

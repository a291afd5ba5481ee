// A stretch of a long list whose content is mounted only while it is near its scroller's view,
// so a list of thousands of rows costs about what the rows in sight do. Out of view it keeps the
// height it last had (or a guess before it was ever shown), so the scrollbar does not jump.
import { useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from "react";
import { flushSync } from "react-dom";
import { whenIdle } from "../../lib/idle";

/** How far beyond the scroller's view a block is mounted ahead, in view heights: far enough
 * that the page finds an idle moment for it before a brisk scroll gets there. */
const AHEAD = "200%";
/** The longest wait for an idle moment before a block coming near is mounted anyway. */
const IDLE_TIMEOUT_MS = 100;

export function LazyBlock({
  scroller,
  shown: initiallyShown,
  guessHeight,
  className,
  children,
}: {
  /** The box that scrolls the list; null until it is mounted. */
  scroller: HTMLElement | null;
  /** Mounted from the first render (the blocks that are in view at the top). */
  shown: boolean;
  /** A CSS length for the block's height before it was ever shown. */
  guessHeight: string;
  className?: string;
  children: () => ReactNode;
}) {
  const box = useRef<HTMLDivElement>(null);
  // Without an observer (an old engine) every block stays mounted.
  const [view, setView] = useState<{ shown: boolean; height?: number | undefined }>({
    shown: initiallyShown || typeof IntersectionObserver === "undefined",
  });
  // For the observer's callback, which outlives a render.
  const shown = useRef(view.shown);
  useLayoutEffect(() => {
    shown.current = view.shown;
  }, [view.shown]);

  useLayoutEffect(() => {
    const element = box.current;
    if (!element || !scroller || typeof IntersectionObserver === "undefined") return;
    // Mounting and dropping wait for an idle moment, so that they do not land in a frame of
    // the scroll.
    let pending: (() => void) | undefined;
    const observer = new IntersectionObserver(
      ([entry]) => {
        if (!entry) return;
        pending?.();
        pending = undefined;
        const near = entry.isIntersecting;
        if (shown.current === near) return;
        pending = whenIdle(() => {
          pending = undefined;
          // Committed and laid out here and now, in the idle moment, rather than in the next
          // frame of the scroll.
          flushSync(() =>
            setView((last) => {
              if (last.shown === near) return last;
              if (near) return { ...last, shown: true };
              // Dropped: it keeps the height it had while mounted.
              return { shown: false, height: element.getBoundingClientRect().height };
            }),
          );
          void element.offsetHeight;
        }, IDLE_TIMEOUT_MS);
      },
      { root: scroller, rootMargin: `${AHEAD} 0px` },
    );
    observer.observe(element);
    return () => {
      pending?.();
      observer.disconnect();
    };
  }, [scroller]);

  const style: CSSProperties | undefined = view.shown
    ? undefined
    : { height: view.height === undefined ? guessHeight : `${view.height}px` };
  return (
    <div ref={box} className={className} style={style}>
      {view.shown ? children() : null}
    </div>
  );
}

// A stretch of a long list whose content is mounted only while it is near its scroller's view,
// so a list of thousands of rows costs about what the rows in sight do. Out of view it keeps the
// height it last had (or a guess before it was ever shown), so the scrollbar does not jump.
import { useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from "react";

/** How far beyond the scroller's view a block is mounted ahead, in view heights. */
const AHEAD = "100%";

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

  useLayoutEffect(() => {
    const element = box.current;
    if (!element || !scroller || typeof IntersectionObserver === "undefined") return;
    const observer = new IntersectionObserver(
      ([entry]) => {
        if (!entry) return;
        const near = entry.isIntersecting;
        setView((last) => {
          if (near) return last.shown ? last : { ...last, shown: true };
          // Leaving the view: keep the height it had while mounted.
          const height = last.shown ? entry.boundingClientRect.height : last.height;
          return { shown: false, height };
        });
      },
      { root: scroller, rootMargin: `${AHEAD} 0px` },
    );
    observer.observe(element);
    return () => observer.disconnect();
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

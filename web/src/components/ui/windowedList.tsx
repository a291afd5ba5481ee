// A long list of which only the rows near its view are mounted, so thousands of rows cost about
// what the few in sight do. The rows out of the window are stood in for by two spacers as tall
// as those rows were when last drawn (or a guess before that), so the rows in view and the
// scrollbar stay put as the window moves. The window grows ahead of the view a few rows at a
// time in idle moments, so a brisk scroll finds its rows drawn; a scroll that outruns it (a
// dragged scrollbar) mounts what the view needs at once.
import {
  memo,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type ReactNode,
} from "react";
import { flushSync } from "react-dom";
import { whenIdle } from "../../lib/idle";

/** Mounted before a scroll can show it, in view heights beyond either edge of the view. */
const NEAR = 0.75;
/** Mounted ahead in idle moments, in view heights. */
const AHEAD = 2;
/** Rows further than this from the view, in view heights, are dropped. */
const KEEP = 3;
/** Rows mounted in one idle moment: few enough that they fit between two frames of a scroll. */
const ROWS_PER_IDLE = 3;
/** The longest wait for an idle moment before the window grows anyway. */
const IDLE_TIMEOUT_MS = 100;

/** Rows `first` to `end`, the end not included. */
interface Span {
  first: number;
  end: number;
}

const covers = (outer: Span, inner: Span) => outer.first <= inner.first && inner.end <= outer.end;

/** The row heights drawn so far, each with the gap after it, and where each row starts. */
class Heights {
  private heights: Float64Array;
  private starts: Float64Array;
  /** The first row whose start is not computed since a height changed. */
  private stale = 1;

  constructor(
    readonly count: number,
    private readonly guess: number,
  ) {
    this.heights = new Float64Array(count).fill(Number.NaN);
    this.starts = new Float64Array(count + 1);
  }

  set(index: number, height: number) {
    if (this.heights[index] === height) return;
    this.heights[index] = height;
    this.stale = Math.min(this.stale, index + 1);
  }

  known(index: number): boolean {
    return !Number.isNaN(this.heights[index]!);
  }

  /** Forgets the heights of rows `span`, or of every row. */
  forget(span: Span = { first: 0, end: this.count }) {
    this.heights.fill(Number.NaN, span.first, span.end);
    this.stale = Math.min(this.stale, span.first + 1);
  }

  /** Where row `index` starts; `count` gives the list's height. */
  start(index: number): number {
    for (; this.stale <= index; this.stale++) {
      const height = this.heights[this.stale - 1]!;
      this.starts[this.stale] =
        this.starts[this.stale - 1]! + (Number.isNaN(height) ? this.guess : height);
    }
    return this.starts[index]!;
  }

  /** The row that covers position `y`, clamped to the list. */
  rowAt(y: number): number {
    this.start(this.count);
    let low = 0;
    let high = this.count - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.starts[middle]! <= y) low = middle;
      else high = middle - 1;
    }
    return Math.max(0, low);
  }

  /** The rows that meet the stretch from `top` to `bottom`. */
  between(top: number, bottom: number): Span {
    return { first: this.rowAt(top), end: Math.min(this.count, this.rowAt(bottom) + 1) };
  }
}

/**
 * Follows the list's view: which rows it needs, when to mount more, and the view kept on the row
 * it showed when the rows above it were drawn at heights other than their guesses.
 */
class Windower {
  private element: HTMLElement | null = null;
  private heights: Heights | null = null;
  private shown: Span = { first: 0, end: 0 };
  private windowed = false;
  /** The row at the top of the view and where it started before the window moved. */
  private anchor: { index: number; start: number } | null = null;
  private pending: (() => void) | undefined;
  /** What the rows showed when they were measured. */
  private content: unknown;

  constructor(private readonly draw: (span: Span, now: boolean) => void) {}

  /** The rows within `margin` view heights of the view; null while the list is not laid out. */
  private near(margin: number): Span | null {
    const element = this.element;
    if (!element || !this.heights || !this.windowed || element.clientHeight === 0) return null;
    const view = element.clientHeight;
    return this.heights.between(
      element.scrollTop - margin * view,
      element.scrollTop + view + margin * view,
    );
  }

  /** Draws rows `next`: at once outside React's own work, in the frame that needs them. */
  private move(next: Span, now: boolean) {
    const { element, heights, shown } = this;
    if (!element || !heights || (next.first === shown.first && next.end === shown.end)) return;
    this.keepView();
    this.draw(next, now);
  }

  private keepView() {
    const { element, heights } = this;
    if (!element || !heights) return;
    const index = heights.rowAt(element.scrollTop);
    this.anchor = { index, start: heights.start(index) };
  }

  /** One idle moment's growth toward the rows ahead, dropping those far behind. */
  private readonly grow = () => {
    this.pending = undefined;
    const wanted = this.near(AHEAD);
    const kept = this.near(KEEP);
    if (!wanted || !kept) return;
    let first = Math.max(this.shown.first, kept.first);
    let end = Math.min(this.shown.end, kept.end);
    if (end <= first || first > wanted.end || end < wanted.first) {
      // Far from the rows shown: start again from the view.
      const view = this.near(0)!;
      first = view.first;
      end = view.end;
    }
    let budget = ROWS_PER_IDLE;
    const below = Math.min(budget, Math.max(0, wanted.end - end));
    end += below;
    budget -= below;
    first -= Math.min(budget, Math.max(0, first - wanted.first));
    this.move({ first, end }, true);
  };

  /** Mounts at once what the view needs if the window falls short of it; else grows when idle. */
  private follow(now: boolean) {
    const needed = this.near(NEAR);
    if (!needed) return;
    const { shown } = this;
    if (!covers(shown, needed)) {
      const overlaps = shown.first <= needed.end && needed.first <= shown.end;
      this.move(
        overlaps
          ? { first: Math.min(shown.first, needed.first), end: Math.max(shown.end, needed.end) }
          : needed,
        now,
      );
    }
    this.pending ??= whenIdle(this.grow, IDLE_TIMEOUT_MS);
  }

  /** After each drawing: the heights of the rows drawn, the view kept, the window checked. */
  drawn(
    element: HTMLElement | null,
    heights: Heights,
    shown: Span,
    windowed: boolean,
    content: unknown,
  ) {
    // New content may wrap differently: the rows drawn are measured again, the view kept on the
    // row at its top. (Those not drawn keep their heights: a guess as good as any.)
    if (content !== this.content && heights === this.heights) {
      this.keepView();
      heights.forget(shown);
    }
    this.content = content;
    this.element = element;
    this.heights = heights;
    this.shown = shown;
    this.windowed = windowed;
    const track = element?.firstElementChild;
    if (!element || !windowed || !(track instanceof HTMLElement)) return;
    // The track holds rows `shown`, in order. (Indexed loops: this runs in every frame of a
    // scroll, and iterators and strings are garbage to collect.)
    const rows = track.children as HTMLCollectionOf<HTMLElement>;
    let from = -1;
    for (let r = 0; r < rows.length; r++) {
      const index = shown.first + r;
      if (heights.known(index)) continue;
      const height = rows[r]!.getBoundingClientRect().height;
      // A list out of the layout (a hidden card) says nothing of its rows.
      if (height > 0) heights.set(index, height);
      if (from < 0) from = r;
    }
    if (from >= 0) {
      // A row placed by a guess at the height of one above it moves to where that row ends, in
      // this same frame; the next drawing places it there too.
      for (let r = from + 1; r < rows.length; r++)
        rows[r]!.style.top = `${heights.start(shown.first + r)}px`;
      (track.nextElementSibling as HTMLElement).style.height = `${heights.start(heights.count)}px`;
    }
    const last = this.anchor;
    this.anchor = null;
    if (last) {
      const moved = heights.start(last.index) - last.start;
      if (Math.abs(moved) >= 0.5) element.scrollTop += moved;
    }
    this.follow(false);
  }

  /** Follows the view's scrolling and its width; returns the end of it. */
  listen(element: HTMLElement | null): () => void {
    if (!element || typeof ResizeObserver === "undefined") return () => {};
    const scrolled = () => this.follow(true);
    element.addEventListener("scroll", scrolled, { passive: true });
    // A new width wraps every row anew: the heights of the rows not drawn are guesses again.
    let width: number | undefined;
    const observer = new ResizeObserver(() => {
      const now = element.clientWidth;
      if (width !== undefined && now !== width && this.heights) {
        this.keepView();
        this.heights.forget();
        this.draw({ ...this.shown }, true);
      } else this.follow(true);
      width = now;
    });
    observer.observe(element);
    return () => {
      element.removeEventListener("scroll", scrolled);
      observer.disconnect();
      this.pending?.();
      this.pending = undefined;
    };
  }
}

const at = (top: number): CSSProperties => ({ position: "absolute", top: `${top}px`, left: 0 });

const Row = memo(
  function Row({
    index,
    count,
    gap,
    top,
    render,
  }: {
    index: number;
    count: number;
    gap: string;
    /** Where the row is placed in its track, in px; undefined while every row is in the flow. */
    top: number | undefined;
    render: (index: number) => ReactNode;
  }) {
    const placed = top !== undefined;
    const style: CSSProperties = {
      ...(index < count - 1 && { paddingBottom: gap }),
      ...(placed && { ...at(top), right: 0 }),
    };
    return (
      <div
        role="listitem"
        data-row={index}
        aria-posinset={placed ? index + 1 : undefined}
        aria-setsize={placed ? count : undefined}
        style={style}
      >
        {render(index)}
      </div>
    );
  },
  // Compared field by field: a shallow comparison's key lists are garbage made in every frame.
  (a, b) =>
    a.index === b.index &&
    a.top === b.top &&
    a.count === b.count &&
    a.gap === b.gap &&
    a.render === b.render,
);

/** Rows in groups: a window that moves by a row draws again the groups at its ends only. */
const GROUP_ROWS = 16;

interface GroupProps {
  first: number;
  end: number;
  count: number;
  gap: string;
  heights: Heights;
  placed: boolean;
  render: (index: number) => ReactNode;
}

// Rows placed by a guess are moved in the page itself once measured (see `drawn`); a group drawn
// again later places them where they already are.
const Group = memo(
  function Group({ first, end, count, gap, heights, placed, render }: GroupProps) {
    const rows: ReactNode[] = [];
    for (let i = first; i < end; i++)
      rows.push(
        <Row
          key={i}
          index={i}
          count={count}
          gap={gap}
          top={placed ? heights.start(i) : undefined}
          render={render}
        />,
      );
    return rows;
  },
  (a, b) =>
    a.first === b.first &&
    a.end === b.end &&
    a.count === b.count &&
    a.gap === b.gap &&
    a.heights === b.heights &&
    a.placed === b.placed &&
    a.render === b.render,
);

const rootFontSize = () =>
  Number.parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;

export function WindowedList({
  count,
  guessRem,
  gap,
  windowed = true,
  className,
  renderRow,
}: {
  count: number;
  /** A row's height with its gap, in rem, before it was ever drawn. */
  guessRem: number;
  /** The space between two rows, a CSS length. */
  gap: string;
  /** False mounts every row (as while they are edited). */
  windowed?: boolean;
  /** The box that scrolls: give it a height limit and overflow. */
  className?: string;
  /** A row's content; while it keeps its identity, rows already drawn are not drawn again. */
  renderRow: (index: number) => ReactNode;
}) {
  // Without a resize observer (an old engine) the list cannot follow its view: every row stays.
  const canWindow = windowed && typeof ResizeObserver !== "undefined";
  const [guess] = useState(() => guessRem * rootFontSize());
  const heights = useMemo(() => new Heights(count, guess), [count, guess]);
  const [span, setSpan] = useState<Span>(() => ({
    first: 0,
    // Enough for a view the height of the window, before the view is measured.
    end: Math.ceil(window.innerHeight / guess) + 1,
  }));
  const [windower] = useState(
    () =>
      new Windower((next, now) => {
        if (now) flushSync(() => setSpan(next));
        else setSpan(next);
      }),
  );
  const shown: Span = canWindow
    ? { first: Math.min(span.first, count), end: Math.min(span.end, count) }
    : { first: 0, end: count };

  const box = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => windower.drawn(box.current, heights, shown, canWindow, renderRow));
  useLayoutEffect(
    () => (canWindow ? windower.listen(box.current) : undefined),
    [windower, canWindow],
  );

  const rows: ReactNode[] = [];
  for (let g = Math.floor(shown.first / GROUP_ROWS); g * GROUP_ROWS < shown.end; g++)
    rows.push(
      <Group
        key={g}
        first={Math.max(shown.first, g * GROUP_ROWS)}
        end={Math.min(shown.end, (g + 1) * GROUP_ROWS)}
        count={count}
        gap={gap}
        heights={heights}
        placed={canWindow}
        render={renderRow}
      />,
    );
  // Each row has a place of its own in a track whose own size never changes (it is empty but for
  // them; a stand-in as tall as every row below it gives the scroller its height): mounting, dropping or measuring rows moves none
  // of the others, so those already drawn are neither laid out nor painted again.
  return (
    <div ref={box} role="list" className={className} style={{ overflowAnchor: "none" }}>
      {canWindow ? (
        <>
          <div style={{ position: "relative" }}>{rows}</div>
          <div aria-hidden style={{ height: `${heights.start(count)}px` }} />
        </>
      ) : (
        rows
      )}
    </div>
  );
}

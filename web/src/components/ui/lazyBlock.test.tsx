import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LazyBlock } from "./lazyBlock";

// The engine's observer and idle callbacks, driven by hand: a test says when a block comes near
// or goes away and when the page is idle.
let observers: { callback: IntersectionObserverCallback; targets: Element[] }[] = [];
let idle: Map<number, () => void>;

class FakeObserver {
  private readonly entry: { callback: IntersectionObserverCallback; targets: Element[] };
  constructor(callback: IntersectionObserverCallback) {
    this.entry = { callback, targets: [] };
    observers.push(this.entry);
  }
  observe(target: Element) {
    this.entry.targets.push(target);
  }
  disconnect() {
    observers = observers.filter((o) => o !== this.entry);
  }
}

function report(near: boolean) {
  act(() => {
    for (const { callback, targets } of observers)
      for (const target of targets)
        callback(
          [{ target, isIntersecting: near } as unknown as IntersectionObserverEntry],
          {} as IntersectionObserver,
        );
  });
}

function runIdle() {
  act(() => {
    const queued = [...idle.values()];
    idle.clear();
    for (const work of queued) work();
  });
}

beforeEach(() => {
  observers = [];
  idle = new Map();
  let next = 1;
  vi.stubGlobal("IntersectionObserver", FakeObserver);
  vi.stubGlobal("requestIdleCallback", (work: () => void) => {
    idle.set(next, work);
    return next++;
  });
  vi.stubGlobal("cancelIdleCallback", (id: number) => idle.delete(id));
});
afterEach(() => vi.unstubAllGlobals());

function renderBlock(shown: boolean) {
  const scroller = document.createElement("div");
  const { container } = render(
    <LazyBlock scroller={scroller} shown={shown} guessHeight="10rem">
      {() => <p>the rows</p>}
    </LazyBlock>,
  );
  return container.firstElementChild as HTMLElement;
}

describe("a lazily mounted block", () => {
  it("mounts once it comes near and the page is idle, not before", () => {
    const block = renderBlock(false);
    expect(screen.queryByText("the rows")).toBeNull();
    expect(block.style.height).toBe("10rem");

    report(true);
    expect(screen.queryByText("the rows")).toBeNull();
    runIdle();
    expect(screen.getByText("the rows")).toBeTruthy();
    expect(block.style.height).toBe("");
  });

  it("drops its rows when it goes away, keeping the height it was drawn with", () => {
    const block = renderBlock(true);
    vi.spyOn(block, "getBoundingClientRect").mockReturnValue({ height: 321 } as DOMRect);
    report(false);
    expect(screen.getByText("the rows")).toBeTruthy();
    runIdle();
    expect(screen.queryByText("the rows")).toBeNull();
    expect(block.style.height).toBe("321px");
  });

  it("keeps its rows when it is back near before the page was idle", () => {
    renderBlock(true);
    const rows = screen.getByText("the rows");
    report(false);
    report(true);
    runIdle();
    expect(screen.getByText("the rows")).toBe(rows);
  });
});

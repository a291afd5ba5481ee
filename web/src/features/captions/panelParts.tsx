// What the caption and translation panels share: the header row, the cursor of text still
// being heard, and the list that follows its newest line.
import { useEffect, useRef, type DependencyList, type ReactNode } from "react";

export function PanelHeader({
  title,
  dot,
  status,
  children,
}: {
  title: string;
  dot?: ReactNode;
  status?: string | null;
  children?: ReactNode;
}) {
  return (
    <header className="border-b border-neutral-200 px-3 py-2 dark:border-neutral-800">
      <div className="flex items-center gap-2">
        {dot}
        <h2 className="text-sm font-semibold">{title}</h2>
        {status ? (
          <span className="truncate text-xs text-neutral-500" data-testid="panel-status">
            {status}
          </span>
        ) : null}
      </div>
      {children}
    </header>
  );
}

export function CaptionCursor() {
  return (
    <span
      className="ml-0.5 inline-block h-3.5 w-0.5 animate-pulse bg-current align-middle"
      data-testid="caption-cursor"
      aria-hidden
    />
  );
}

/** A ref for a scrolling list that is kept at its end whenever one of `deps` changes. */
export function useScrolledToEnd(deps: DependencyList) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const element = ref.current;
    if (element) element.scrollTop = element.scrollHeight;
    // The caller names what changes the list.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, deps);
  return ref;
}

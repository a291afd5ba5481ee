import type { ReactNode } from "react";
import { cn } from "../../lib/cn";

/**
 * A titled panel on the page's surface; the title names the region for assistive technology.
 * `aside` sits beside the title (a badge, a hint), `description` under it.
 */
export function Card({
  title,
  aside,
  description,
  children,
  className,
}: {
  title: string;
  aside?: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  className?: string;
}) {
  return (
    <section
      aria-label={title}
      className={cn(
        "rounded-xl border border-neutral-200 bg-white p-5 shadow-sm dark:border-neutral-800 dark:bg-neutral-900",
        className,
      )}
    >
      <header className="mb-4">
        <div className="flex flex-wrap items-baseline gap-x-3 gap-y-1">
          <h2 className="text-base font-semibold">{title}</h2>
          {aside}
        </div>
        {description ? <p className="mt-1 text-sm text-neutral-500">{description}</p> : null}
      </header>
      {children}
    </section>
  );
}

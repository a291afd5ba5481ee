import type { LucideIcon } from "lucide-react";
import type { ReactNode } from "react";
import { cn } from "../../lib/cn";

/**
 * A warning inside a panel, in the flow of its content, that holds until what it says changes.
 * Announced politely: it tells of something, it asks for nothing.
 */
export function Notice({
  icon: Icon,
  children,
  className,
  ...rest
}: {
  icon?: LucideIcon;
  children: ReactNode;
  className?: string;
  "data-testid"?: string;
}) {
  return (
    <div
      role="status"
      className={cn(
        "flex items-start gap-2 rounded-md bg-amber-100 p-2 text-sm text-amber-900 dark:bg-amber-900/40 dark:text-amber-100",
        className,
      )}
      {...rest}
    >
      {Icon ? <Icon className="mt-0.5 h-4 w-4 shrink-0" aria-hidden /> : null}
      <p className="min-w-0 flex-1 break-words">{children}</p>
    </div>
  );
}

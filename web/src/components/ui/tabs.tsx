import * as TabsPrimitive from "@radix-ui/react-tabs";
import type { ComponentPropsWithoutRef, ReactNode } from "react";
import { cn } from "../../lib/cn";

/**
 * A row (or, with `orientation` "vertical", a column) of tabs of which one is current. The arrows
 * move between the tabs (Home and End to the ends); Enter, Space or a click makes the focused tab
 * current and calls `onValueChange`, so moving over the tabs loads nothing. `T` is the union of
 * the tab ids.
 */
export function Tabs<T extends string>({
  value,
  onValueChange,
  orientation = "horizontal",
  className,
  children,
}: {
  value: T;
  onValueChange: (value: T) => void;
  orientation?: "horizontal" | "vertical";
  className?: string;
  children: ReactNode;
}) {
  return (
    <TabsPrimitive.Root
      value={value}
      // Only the triggers given by the caller exist, so the value is one of its ids.
      onValueChange={(next) => onValueChange(next as T)}
      orientation={orientation}
      activationMode="manual"
      className={className}
    >
      {children}
    </TabsPrimitive.Root>
  );
}

/** The tabs themselves; name the list with `aria-label` when no heading does. */
export function TabsList({
  className,
  ...props
}: ComponentPropsWithoutRef<typeof TabsPrimitive.List>) {
  return (
    <TabsPrimitive.List
      className={cn("flex gap-1 data-[orientation=vertical]:flex-col", className)}
      {...props}
    />
  );
}

/** One tab; `badge` (a total, say) is shown after its label and read as part of its name. */
export function TabsTrigger({
  className,
  badge,
  children,
  ...props
}: ComponentPropsWithoutRef<typeof TabsPrimitive.Trigger> & { badge?: ReactNode }) {
  return (
    <TabsPrimitive.Trigger
      className={cn(
        "inline-flex cursor-pointer items-center gap-2 rounded-md px-3 py-2 text-sm font-medium whitespace-nowrap " +
          "text-neutral-600 hover:bg-neutral-100 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none " +
          "disabled:pointer-events-none disabled:opacity-50 dark:text-neutral-300 dark:hover:bg-neutral-800 " +
          "data-[state=active]:bg-[#ECFDF5] data-[state=active]:text-brand",
        className,
      )}
      {...props}
    >
      {children}
      {badge !== undefined && badge !== null ? (
        <span className="rounded-full bg-neutral-200 px-2 py-0.5 text-xs text-neutral-700 dark:bg-neutral-700 dark:text-neutral-200">
          {badge}
        </span>
      ) : null}
    </TabsPrimitive.Trigger>
  );
}

/** What a tab shows while it is current; `value` is the tab's id. */
export function TabsContent({
  className,
  ...props
}: ComponentPropsWithoutRef<typeof TabsPrimitive.Content>) {
  return (
    <TabsPrimitive.Content
      className={cn(
        "focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none",
        className,
      )}
      {...props}
    />
  );
}

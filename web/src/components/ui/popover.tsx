import * as PopoverPrimitive from "@radix-ui/react-popover";
import type { ComponentPropsWithoutRef } from "react";
import { cn } from "../../lib/cn";
import { layers } from "./layers";

/**
 * A small panel of free content (a list of chips, a colour grid) opened by its trigger. Escape
 * and a press outside both it and its trigger close it, focus going back to the trigger. For a
 * list of actions or of choices use `Menu`, which gives the arrow keys.
 */
export const Popover = PopoverPrimitive.Root;

export const PopoverTrigger = PopoverPrimitive.Trigger;

/** A button inside the panel that closes it. */
export const PopoverClose = PopoverPrimitive.Close;

/** The panel, in the layer of menus above dialogs; by default 4 px under the trigger's end. */
export function PopoverContent({
  className,
  style,
  align = "end",
  sideOffset = 4,
  ...props
}: ComponentPropsWithoutRef<typeof PopoverPrimitive.Content>) {
  return (
    <PopoverPrimitive.Portal>
      <PopoverPrimitive.Content
        align={align}
        sideOffset={sideOffset}
        className={cn(
          "rounded-lg border border-neutral-200 bg-white p-3 text-sm text-neutral-900 shadow-lg focus:outline-none dark:border-neutral-700 dark:bg-neutral-900 dark:text-neutral-100",
          className,
        )}
        style={{ ...style, zIndex: layers.popover }}
        {...props}
      />
    </PopoverPrimitive.Portal>
  );
}

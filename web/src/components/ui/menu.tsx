import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import { Check } from "lucide-react";
import type { ComponentPropsWithoutRef, ReactNode } from "react";
import { cn } from "../../lib/cn";
import { layers } from "./layers";

/**
 * A list of actions or choices that drops from its trigger. The primitive gives the keyboard:
 * Enter, Space or the down arrow open it from the trigger, the arrows and type-ahead move within
 * it, Enter or Space pick, and Escape or a press outside close it, focus going back to the
 * trigger. It leaves the rest of the window usable while open (`modal` false), as a menu of the
 * header or of a row should.
 */
export function Menu({
  modal = false,
  ...props
}: ComponentPropsWithoutRef<typeof DropdownMenu.Root>) {
  return <DropdownMenu.Root modal={modal} {...props} />;
}

export const MenuTrigger = DropdownMenu.Trigger;

/** The list, in a layer of its own above dialogs; by default 4 px under the trigger's end. */
export function MenuContent({
  className,
  style,
  align = "end",
  sideOffset = 4,
  ...props
}: ComponentPropsWithoutRef<typeof DropdownMenu.Content>) {
  return (
    <DropdownMenu.Portal>
      <DropdownMenu.Content
        align={align}
        sideOffset={sideOffset}
        className={cn(
          "min-w-40 overflow-hidden rounded-md border border-neutral-200 bg-white py-1 text-sm text-neutral-900 shadow-lg dark:border-neutral-700 dark:bg-neutral-900 dark:text-neutral-100",
          className,
        )}
        style={{ ...style, zIndex: layers.popover }}
        {...props}
      />
    </DropdownMenu.Portal>
  );
}

const itemClass =
  "flex w-full cursor-default items-center gap-2 px-3 py-2 text-left outline-none select-none " +
  "hover:bg-neutral-100 data-[disabled]:pointer-events-none data-[disabled]:opacity-50 " +
  "data-[highlighted]:bg-neutral-100 dark:hover:bg-neutral-800 dark:data-[highlighted]:bg-neutral-800";

/** An action; picking it calls `onSelect` and closes the menu (`event.preventDefault()` keeps it). */
export function MenuItem({
  className,
  ...props
}: ComponentPropsWithoutRef<typeof DropdownMenu.Item>) {
  return <DropdownMenu.Item className={cn(itemClass, className)} {...props} />;
}

/** A heading inside the list; not an item, so the arrows pass over it. */
export function MenuLabel({
  className,
  ...props
}: ComponentPropsWithoutRef<typeof DropdownMenu.Label>) {
  return (
    <DropdownMenu.Label className={cn("px-3 pt-1 pb-2 font-semibold", className)} {...props} />
  );
}

/** One choice out of several: `value` is the current one, `onValueChange` gets the picked one. */
export const MenuRadioGroup = DropdownMenu.RadioGroup;

/** A choice of a `MenuRadioGroup`, marked with a check while it is the current one. */
export function MenuRadioItem({
  className,
  children,
  ...props
}: ComponentPropsWithoutRef<typeof DropdownMenu.RadioItem> & { children: ReactNode }) {
  return (
    <DropdownMenu.RadioItem className={cn(itemClass, className)} {...props}>
      {children}
      <DropdownMenu.ItemIndicator className="ml-auto">
        <Check className="h-4 w-4 text-brand" aria-hidden />
      </DropdownMenu.ItemIndicator>
    </DropdownMenu.RadioItem>
  );
}

import * as SwitchPrimitive from "@radix-ui/react-switch";
import type { ComponentPropsWithoutRef } from "react";
import { cn } from "../../lib/cn";

export type SwitchProps = Omit<
  ComponentPropsWithoutRef<typeof SwitchPrimitive.Root>,
  "checked" | "onCheckedChange" | "children"
> & {
  checked: boolean;
  onCheckedChange: (checked: boolean) => void;
};

/**
 * An on/off switch (role "switch", Space and Enter flip it). Give it a name: `aria-label`, or
 * `id` with a `<label htmlFor>`.
 */
export function Switch({ className, checked, onCheckedChange, ...props }: SwitchProps) {
  return (
    <SwitchPrimitive.Root
      checked={checked}
      onCheckedChange={onCheckedChange}
      className={cn(
        "h-6 w-11 shrink-0 cursor-pointer rounded-full transition-colors " +
          "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-brand " +
          "disabled:cursor-not-allowed disabled:opacity-50 data-[state=checked]:bg-brand " +
          "data-[state=unchecked]:bg-neutral-300 dark:data-[state=unchecked]:bg-neutral-700",
        className,
      )}
      {...props}
    >
      <SwitchPrimitive.Thumb className="block h-5 w-5 translate-x-0.5 rounded-full bg-white transition-transform data-[state=checked]:translate-x-5" />
    </SwitchPrimitive.Root>
  );
}

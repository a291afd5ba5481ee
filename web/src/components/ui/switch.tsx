import * as SwitchPrimitive from "@radix-ui/react-switch";
import { useId, type ComponentPropsWithoutRef, type ReactNode } from "react";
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

export type SwitchFieldProps = Omit<SwitchProps, "aria-label" | "aria-describedby"> & {
  label: ReactNode;
  description?: ReactNode;
  /** The switch's accessible name where it differs from the visible label. */
  switchLabel?: string;
};

/**
 * A settings row: a label and its description on the left, the switch on the right; the switch
 * is named by the label (or `switchLabel`) and described by the description.
 */
export function SwitchField({
  label,
  description,
  switchLabel,
  className,
  ...props
}: SwitchFieldProps) {
  const id = useId();
  const labelId = `${id}-label`;
  const descriptionId = `${id}-description`;
  return (
    <div className={cn("flex items-center justify-between gap-4 text-sm", className)}>
      <div>
        <div id={labelId} className="font-medium">
          {label}
        </div>
        {description ? (
          <div id={descriptionId} className="text-xs text-neutral-500">
            {description}
          </div>
        ) : null}
      </div>
      <Switch
        {...(switchLabel ? { "aria-label": switchLabel } : { "aria-labelledby": labelId })}
        {...(description ? { "aria-describedby": descriptionId } : {})}
        {...props}
      />
    </div>
  );
}

import { forwardRef, type SelectHTMLAttributes } from "react";
import { cn } from "../../lib/cn";
import { useFieldControl } from "./field";
import { controlVariants } from "./input";

export interface SelectOption<V extends string = string> {
  value: V;
  label: string;
  disabled?: boolean;
}

export type SelectProps<V extends string = string> = Omit<
  SelectHTMLAttributes<HTMLSelectElement>,
  "children"
> & {
  options: readonly SelectOption<V>[];
};

/**
 * A short fixed list as the platform's own select (its keyboard and pop-up come with it); inside
 * a `Field` it takes the field's id and description. Long lists that need a search box use
 * `SearchableSelect`.
 */
export const Select = forwardRef<HTMLSelectElement, SelectProps>(function Select(
  { className, id, options, ...props },
  ref,
) {
  const { tone, ...control } = useFieldControl(id);
  return (
    <select
      ref={ref}
      {...control}
      className={cn(controlVariants({ tone }), tone === "onDark" && "h-10", className)}
      {...props}
    >
      {options.map((option) => (
        <option key={option.value} value={option.value} disabled={option.disabled}>
          {option.label}
        </option>
      ))}
    </select>
  );
});

import { forwardRef, type InputHTMLAttributes, type ReactNode } from "react";
import { cn } from "../../lib/cn";
import { FieldError, FieldHint, useFieldIds, type FieldTone } from "./field";

export type CheckboxProps = Omit<InputHTMLAttributes<HTMLInputElement>, "type"> & {
  /** The text beside the box; it may hold links or buttons of its own. */
  label: ReactNode;
  hint?: ReactNode;
  error?: string | undefined;
  tone?: FieldTone;
};

/**
 * A native check box, so a form library can register it like any input; its label, hint and
 * error are tied to it.
 */
export const Checkbox = forwardRef<HTMLInputElement, CheckboxProps>(function Checkbox(
  { label, hint, error, tone = "surface", id, className, ...props },
  ref,
) {
  const { hintId, errorId, control } = useFieldIds(id, { hint, error });
  return (
    <div className={className}>
      <label
        className={cn(
          "flex items-start gap-2 text-sm",
          tone === "onDark" ? "text-white/80" : "text-neutral-800 dark:text-neutral-200",
        )}
      >
        <input
          ref={ref}
          type="checkbox"
          className="mt-0.5 h-4 w-4 accent-brand"
          {...control}
          {...props}
        />
        <span>{label}</span>
      </label>
      <FieldHint id={hintId} tone={tone}>
        {hint}
      </FieldHint>
      <FieldError id={errorId} message={error} tone={tone} />
    </div>
  );
});

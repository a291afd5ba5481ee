import { useId, type ReactNode } from "react";
import { cn } from "../../lib/cn";
import { FieldError, FieldHint, useFieldIds } from "./field";

export interface RadioOption<V extends string = string> {
  value: V;
  label: ReactNode;
  hint?: ReactNode;
  disabled?: boolean;
}

export interface RadioGroupProps<V extends string> {
  legend: ReactNode;
  hideLegend?: boolean;
  /** Shared by the group's inputs; one is made when none is given. */
  name?: string;
  options: readonly RadioOption<V>[];
  value: V | null;
  onValueChange: (value: V) => void;
  hint?: ReactNode;
  error?: string | undefined;
  disabled?: boolean;
  className?: string;
  /** Classes of the options' container, e.g. to lay them out in a row. */
  optionsClassName?: string;
  /** Classes of each option's row, e.g. to draw the options as cards. */
  optionClassName?: string;
}

/**
 * One choice of a few, as native radio buttons in a fieldset: the group is one Tab stop and the
 * arrow keys move the choice, as the platform does it.
 */
export function RadioGroup<V extends string>({
  legend,
  hideLegend = false,
  name,
  options,
  value,
  onValueChange,
  hint,
  error,
  disabled,
  className,
  optionsClassName,
  optionClassName,
}: RadioGroupProps<V>) {
  const ownName = useId();
  const { hintId, errorId, control } = useFieldIds(undefined, { hint, error });
  const legendId = `${control.id}-legend`;
  return (
    <fieldset
      role="radiogroup"
      aria-labelledby={legendId}
      className={cn("text-sm", className)}
      disabled={disabled}
      aria-invalid={control["aria-invalid"]}
      aria-describedby={control["aria-describedby"]}
    >
      <legend id={legendId} className={hideLegend ? "sr-only" : "font-medium"}>
        {legend}
      </legend>
      <FieldHint id={hintId}>{hint}</FieldHint>
      <div className={cn("mt-1 flex flex-col gap-1", optionsClassName)}>
        {options.map((option) => {
          const optionHintId = `${control.id}-${option.value}-hint`;
          return (
            <div key={option.value} className={optionClassName}>
              <label className="flex items-start gap-2">
                <input
                  type="radio"
                  className="mt-0.5 h-4 w-4 accent-brand"
                  name={name ?? ownName}
                  value={option.value}
                  checked={value === option.value}
                  disabled={option.disabled}
                  aria-describedby={option.hint ? optionHintId : undefined}
                  onChange={() => onValueChange(option.value)}
                />
                <span>{option.label}</span>
              </label>
              <FieldHint id={optionHintId} className="ml-6">
                {option.hint}
              </FieldHint>
            </div>
          );
        })}
      </div>
      <FieldError id={errorId} message={error} />
    </fieldset>
  );
}

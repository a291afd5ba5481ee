import { createContext, useContext, useId, type ReactNode } from "react";
import { cn } from "../../lib/cn";

/**
 * Where a field is drawn: on the app's own surfaces (light or dark theme) or on the sign-in
 * screen's fixed dark backdrop, which does not follow the theme.
 */
export type FieldTone = "surface" | "onDark";

/** What a control needs to be tied to its label, hint and error. */
export interface FieldControl {
  id: string | undefined;
  "aria-invalid": true | undefined;
  "aria-describedby": string | undefined;
}

interface FieldState {
  control: FieldControl;
  tone: FieldTone;
}

const FieldContext = createContext<FieldState | null>(null);

/**
 * The ids that tie a control to its label, hint and error. An error makes the control invalid;
 * the hint and the error are both read as its description.
 */
export function useFieldIds(
  id: string | undefined,
  { hint, error }: { hint?: ReactNode; error?: string | undefined },
) {
  const own = useId();
  const controlId = id ?? own;
  const hintId = `${controlId}-hint`;
  const errorId = `${controlId}-error`;
  const describedBy = [hint ? hintId : null, error ? errorId : null].filter(Boolean).join(" ");
  const control: FieldControl = {
    id: controlId,
    "aria-invalid": error ? true : undefined,
    "aria-describedby": describedBy || undefined,
  };
  return { controlId, hintId, errorId, control };
}

/**
 * The wiring of the enclosing `Field`, for a control drawn inside one; `id` is the control's own
 * id when it is used without a field. Attributes the caller sets itself win.
 */
export function useFieldControl(id?: string): FieldControl & { tone: FieldTone } {
  const field = useContext(FieldContext);
  if (!field)
    return { id, "aria-invalid": undefined, "aria-describedby": undefined, tone: "surface" };
  return { ...field.control, tone: field.tone };
}

const hintTone: Record<FieldTone, string> = {
  surface: "text-xs text-neutral-500",
  onDark: "text-xs text-white/60",
};

const errorTone: Record<FieldTone, string> = {
  surface: "mt-1 text-xs text-red-600 dark:text-red-400",
  onDark: "mt-1 text-xs text-red-300",
};

export function FieldHint({
  id,
  tone = "surface",
  className,
  children,
}: {
  id: string;
  tone?: FieldTone;
  className?: string;
  children: ReactNode;
}) {
  return children ? (
    <span id={id} className={cn("block", hintTone[tone], className)}>
      {children}
    </span>
  ) : null;
}

export function FieldError({
  id,
  message,
  tone = "surface",
}: {
  id: string;
  message: string | undefined;
  tone?: FieldTone;
}) {
  return message ? (
    <p id={id} className={errorTone[tone]}>
      {message}
    </p>
  ) : null;
}

export interface FieldProps {
  label: ReactNode;
  /** Keeps the label for screen readers only, where a placeholder shows what the field is. */
  hideLabel?: boolean;
  hint?: ReactNode;
  error?: string | undefined;
  /** The control's id; one is made when none is given. */
  id?: string;
  tone?: FieldTone;
  className?: string;
  labelClassName?: string;
  children: ReactNode;
}

/**
 * A labelled control with its hint and error. The control inside (Input, Textarea,
 * PasswordField, Select, SearchableSelect) takes its id and description from the field.
 */
export function Field({
  label,
  hideLabel = false,
  hint,
  error,
  id,
  tone = "surface",
  className,
  labelClassName,
  children,
}: FieldProps) {
  const { controlId, hintId, errorId, control } = useFieldIds(id, { hint, error });
  return (
    <div className={className}>
      <label
        htmlFor={controlId}
        className={cn(hideLabel ? "sr-only" : "block text-sm font-medium", labelClassName)}
      >
        {label}
      </label>
      <FieldHint id={hintId} tone={tone}>
        {hint}
      </FieldHint>
      <FieldContext.Provider value={{ control, tone }}>{children}</FieldContext.Provider>
      <FieldError id={errorId} message={error} tone={tone} />
    </div>
  );
}

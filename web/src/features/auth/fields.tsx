import { Eye, EyeOff } from "lucide-react";
import { forwardRef, useId, useState, type InputHTMLAttributes, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { TFunction } from "i18next";
import { cn } from "../../lib/cn";

const EMAIL_PATTERN = /^[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}$/i;

/** What both forms ask of the e-mail address. */
export function emailRules(t: TFunction) {
  return {
    required: t("auth_email_required"),
    pattern: { value: EMAIL_PATTERN, message: t("auth_email_invalid") },
  };
}

const inputClass =
  "h-10 w-full rounded-md border border-white/15 bg-white/5 px-3 text-sm text-white placeholder:text-white/50 " +
  "focus:border-brand focus:outline-none focus:ring-1 focus:ring-brand";

type InputProps = InputHTMLAttributes<HTMLInputElement> & { error?: string | undefined };

/** The ids that tie a field's input to its label and to its error, and the input's attributes. */
function useFieldIds(id: string | undefined, error: string | undefined) {
  const own = useId();
  const inputId = id ?? own;
  const errorId = `${inputId}-error`;
  return {
    inputId,
    errorId,
    inputIds: {
      id: inputId,
      "aria-invalid": error ? true : undefined,
      "aria-describedby": error ? errorId : undefined,
    },
  };
}

export function FieldError({ id, message }: { id: string; message: string | undefined }) {
  return message ? (
    <p id={id} className="mt-1 text-xs text-red-300">
      {message}
    </p>
  ) : null;
}

/** A field's label (its placeholder text, kept for screen readers), its input and its error. */
function FieldFrame({
  inputId,
  errorId,
  label,
  error,
  children,
}: {
  inputId: string;
  errorId: string;
  label: string | undefined;
  error: string | undefined;
  children: ReactNode;
}) {
  return (
    <div>
      <label htmlFor={inputId} className="sr-only">
        {label}
      </label>
      {children}
      <FieldError id={errorId} message={error} />
    </div>
  );
}

export const TextField = forwardRef<HTMLInputElement, InputProps>(function TextField(
  { error, className, id, ...props },
  ref,
) {
  const { inputId, errorId, inputIds } = useFieldIds(id, error);
  return (
    <FieldFrame inputId={inputId} errorId={errorId} label={props.placeholder} error={error}>
      <input
        ref={ref}
        {...inputIds}
        className={cn(inputClass, error && "border-red-400", className)}
        {...props}
      />
    </FieldFrame>
  );
});

export const EmailField = forwardRef<HTMLInputElement, InputProps>(function EmailField(props, ref) {
  const { t } = useTranslation();
  return (
    <TextField
      ref={ref}
      type="email"
      autoComplete="email"
      placeholder={t("auth_email_placeholder")}
      {...props}
    />
  );
});

export const PasswordField = forwardRef<HTMLInputElement, InputProps>(function PasswordField(
  { error, className, id, ...props },
  ref,
) {
  const { t } = useTranslation();
  const [visible, setVisible] = useState(false);
  const { inputId, errorId, inputIds } = useFieldIds(id, error);
  return (
    <FieldFrame inputId={inputId} errorId={errorId} label={props.placeholder} error={error}>
      <div className="relative">
        <input
          ref={ref}
          {...inputIds}
          type={visible ? "text" : "password"}
          className={cn(inputClass, "pr-10", error && "border-red-400", className)}
          {...props}
        />
        <button
          type="button"
          className="absolute inset-y-0 right-0 flex w-10 items-center justify-center text-white/60 hover:text-white"
          aria-label={visible ? t("auth_hide_password") : t("auth_show_password")}
          onClick={() => setVisible((v) => !v)}
        >
          {visible ? (
            <EyeOff className="h-4 w-4" aria-hidden />
          ) : (
            <Eye className="h-4 w-4" aria-hidden />
          )}
        </button>
      </div>
    </FieldFrame>
  );
});

import { Eye, EyeOff } from "lucide-react";
import { forwardRef, useId, useState, type InputHTMLAttributes } from "react";
import { useTranslation } from "react-i18next";
import { cn } from "../../lib/cn";

export const EMAIL_PATTERN = /^[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}$/i;

const inputClass =
  "h-10 w-full rounded-md border border-white/15 bg-white/5 px-3 text-sm text-white placeholder:text-white/50 " +
  "focus:border-brand focus:outline-none focus:ring-1 focus:ring-brand";

type InputProps = InputHTMLAttributes<HTMLInputElement> & { error?: string | undefined };

/** A field's label (its placeholder text, kept for screen readers) and its linked error. */
function useFieldIds(id: string | undefined) {
  const own = useId();
  const inputId = id ?? own;
  return { inputId, errorId: `${inputId}-error` };
}

export function FieldError({ id, message }: { id: string; message: string | undefined }) {
  return message ? (
    <p id={id} className="mt-1 text-xs text-red-300">
      {message}
    </p>
  ) : null;
}

export const TextField = forwardRef<HTMLInputElement, InputProps>(function TextField(
  { error, className, id, ...props },
  ref,
) {
  const { inputId, errorId } = useFieldIds(id);
  return (
    <div>
      <label htmlFor={inputId} className="sr-only">
        {props.placeholder}
      </label>
      <input
        ref={ref}
        id={inputId}
        aria-invalid={error ? true : undefined}
        aria-describedby={error ? errorId : undefined}
        className={cn(inputClass, error && "border-red-400", className)}
        {...props}
      />
      <FieldError id={errorId} message={error} />
    </div>
  );
});

export const PasswordField = forwardRef<HTMLInputElement, InputProps>(function PasswordField(
  { error, className, id, ...props },
  ref,
) {
  const { t } = useTranslation();
  const [visible, setVisible] = useState(false);
  const { inputId, errorId } = useFieldIds(id);
  return (
    <div>
      <label htmlFor={inputId} className="sr-only">
        {props.placeholder}
      </label>
      <div className="relative">
        <input
          ref={ref}
          id={inputId}
          type={visible ? "text" : "password"}
          aria-invalid={error ? true : undefined}
          aria-describedby={error ? errorId : undefined}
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
      <FieldError id={errorId} message={error} />
    </div>
  );
});

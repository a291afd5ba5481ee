import { Eye, EyeOff } from "lucide-react";
import { forwardRef, useState, type InputHTMLAttributes } from "react";
import { useTranslation } from "react-i18next";
import { cn } from "../../lib/cn";

export const EMAIL_PATTERN = /^[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}$/i;

const inputClass =
  "h-11 w-full rounded-md border border-white/15 bg-white/5 px-3 text-sm text-white placeholder:text-white/50 " +
  "focus:border-brand focus:outline-none focus:ring-1 focus:ring-brand";

type InputProps = InputHTMLAttributes<HTMLInputElement> & { error?: string | undefined };

export const TextField = forwardRef<HTMLInputElement, InputProps>(function TextField(
  { error, className, ...props },
  ref,
) {
  return (
    <div>
      <input
        ref={ref}
        aria-invalid={error ? true : undefined}
        aria-label={props.placeholder}
        className={cn(inputClass, error && "border-red-400", className)}
        {...props}
      />
      {error ? <p className="mt-1 text-xs text-red-300">{error}</p> : null}
    </div>
  );
});

export const PasswordField = forwardRef<HTMLInputElement, InputProps>(function PasswordField(
  { error, className, ...props },
  ref,
) {
  const { t } = useTranslation();
  const [visible, setVisible] = useState(false);
  return (
    <div>
      <div className="relative">
        <input
          ref={ref}
          type={visible ? "text" : "password"}
          aria-invalid={error ? true : undefined}
          aria-label={props.placeholder}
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
      {error ? <p className="mt-1 text-xs text-red-300">{error}</p> : null}
    </div>
  );
});

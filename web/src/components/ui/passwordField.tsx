import { Eye, EyeOff } from "lucide-react";
import { forwardRef, useState } from "react";
import { cn } from "../../lib/cn";
import { Input, type InputProps } from "./input";

export type PasswordFieldProps = Omit<InputProps, "type"> & {
  /** Accessible labels of the reveal button in its two positions. */
  showLabel: string;
  hideLabel: string;
  /** Whether the reveal button is a stop of the Tab key (some forms keep it out of the way). */
  revealTabbable?: boolean;
};

/** A password control with a button that shows and hides what was typed. */
export const PasswordField = forwardRef<HTMLInputElement, PasswordFieldProps>(
  function PasswordField(
    { showLabel, hideLabel, revealTabbable = true, className, ...props },
    ref,
  ) {
    const [visible, setVisible] = useState(false);
    return (
      <div className="relative">
        <Input
          ref={ref}
          type={visible ? "text" : "password"}
          className={cn("pr-10", className)}
          {...props}
        />
        <button
          type="button"
          tabIndex={revealTabbable ? undefined : -1}
          className="absolute inset-y-0 right-0 flex w-10 items-center justify-center opacity-60 hover:opacity-100"
          aria-label={visible ? hideLabel : showLabel}
          onClick={() => setVisible((v) => !v)}
        >
          {visible ? (
            <EyeOff className="h-4 w-4" aria-hidden />
          ) : (
            <Eye className="h-4 w-4" aria-hidden />
          )}
        </button>
      </div>
    );
  },
);

import { cva } from "class-variance-authority";
import { forwardRef, type InputHTMLAttributes, type TextareaHTMLAttributes } from "react";
import { cn } from "../../lib/cn";
import { useFieldControl, type FieldTone } from "./field";

/** The frame shared by every text control; an invalid control shows a red border. */
export const controlVariants = cva("w-full rounded-md border text-sm focus:outline-none", {
  variants: {
    tone: {
      surface:
        "border-neutral-300 bg-transparent p-2 placeholder:text-neutral-400 focus:border-brand " +
        "focus:ring-1 focus:ring-brand disabled:opacity-50 dark:border-neutral-600 " +
        "aria-invalid:border-red-500",
      onDark:
        "border-white/15 bg-white/5 px-3 text-white placeholder:text-white/50 focus:border-brand " +
        "focus:ring-1 focus:ring-brand aria-invalid:border-red-400",
    } satisfies Record<FieldTone, string>,
  },
  defaultVariants: { tone: "surface" },
});

export type InputProps = InputHTMLAttributes<HTMLInputElement>;

/** A one-line text control; inside a `Field` it takes the field's id and description. */
export const Input = forwardRef<HTMLInputElement, InputProps>(function Input(
  { className, id, ...props },
  ref,
) {
  const { tone, ...control } = useFieldControl(id);
  return (
    <input
      ref={ref}
      {...control}
      className={cn(controlVariants({ tone }), tone === "onDark" && "h-10", className)}
      {...props}
    />
  );
});

export type TextareaProps = TextareaHTMLAttributes<HTMLTextAreaElement>;

/** A text area; inside a `Field` it takes the field's id and description. */
export const Textarea = forwardRef<HTMLTextAreaElement, TextareaProps>(function Textarea(
  { className, id, rows = 3, ...props },
  ref,
) {
  const { tone, ...control } = useFieldControl(id);
  return (
    <textarea
      ref={ref}
      rows={rows}
      {...control}
      className={cn(controlVariants({ tone }), "resize-y py-2", className)}
      {...props}
    />
  );
});

import { cva } from "class-variance-authority";
import {
  forwardRef,
  useImperativeHandle,
  useLayoutEffect,
  useRef,
  type InputHTMLAttributes,
  type TextareaHTMLAttributes,
} from "react";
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

export type TextareaProps = TextareaHTMLAttributes<HTMLTextAreaElement> & {
  /** Grows with its text up to this height in pixels, then scrolls. */
  maxAutoHeight?: number;
};

/** A text area; inside a `Field` it takes the field's id and description. */
export const Textarea = forwardRef<HTMLTextAreaElement, TextareaProps>(function Textarea(
  { className, id, rows = 3, maxAutoHeight, onInput, ...props },
  ref,
) {
  const { tone, ...control } = useFieldControl(id);
  const own = useRef<HTMLTextAreaElement>(null);
  useImperativeHandle(ref, () => own.current as HTMLTextAreaElement, []);

  const fit = () => {
    const area = own.current;
    if (!area || maxAutoHeight === undefined) return;
    area.style.height = "auto";
    area.style.height = `${Math.min(area.scrollHeight, maxAutoHeight)}px`;
  };
  // A value set from outside (a reset, a loaded record) fits the box as typing does.
  useLayoutEffect(fit);

  return (
    <textarea
      ref={own}
      rows={rows}
      {...control}
      className={cn(
        controlVariants({ tone }),
        maxAutoHeight === undefined ? "resize-y" : "resize-none",
        "py-2",
        className,
      )}
      onInput={(event) => {
        fit();
        onInput?.(event);
      }}
      {...props}
    />
  );
});

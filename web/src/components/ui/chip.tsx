import { cva } from "class-variance-authority";
import { X } from "lucide-react";
import type { CSSProperties, ReactNode } from "react";
import { cn } from "../../lib/cn";
import { chipColors, type ChipFill } from "./chipColors";

// A chip in a caller's colour takes it from these variables, one pair for each theme.
const CALLER_COLOR =
  "border-(--chip-bg) bg-(--chip-bg) text-(--chip-fg) dark:border-(--chip-bg-dark) dark:bg-(--chip-bg-dark) dark:text-(--chip-fg-dark)";

const chipVariants = cva(
  "inline-flex max-w-full items-center gap-1 rounded-full border px-2 py-0.5 text-xs font-medium",
  {
    variants: {
      tone: {
        neutral:
          "border-neutral-200 bg-neutral-100 text-neutral-700 dark:border-neutral-700 dark:bg-neutral-800 dark:text-neutral-200",
        brand: "border-brand/40 bg-brand/15 text-neutral-900 dark:text-neutral-100",
        success:
          "border-green-200 bg-green-50 text-green-800 dark:border-green-800 dark:bg-green-950 dark:text-green-200",
        warning:
          "border-amber-200 bg-amber-50 text-amber-800 dark:border-amber-800 dark:bg-amber-950 dark:text-amber-200",
        danger:
          "border-red-200 bg-red-50 text-red-800 dark:border-red-800 dark:bg-red-950 dark:text-red-200",
        info: "border-blue-200 bg-blue-50 text-blue-800 dark:border-blue-800 dark:bg-blue-950 dark:text-blue-200",
        orange:
          "border-orange-200 bg-orange-50 text-orange-800 dark:border-orange-800 dark:bg-orange-950 dark:text-orange-200",
        yellow:
          "border-yellow-200 bg-yellow-50 text-yellow-800 dark:border-yellow-800 dark:bg-yellow-950 dark:text-yellow-200",
      },
    },
    defaultVariants: { tone: "neutral" },
  },
);

export type ChipTone =
  "neutral" | "brand" | "success" | "warning" | "danger" | "info" | "orange" | "yellow";

interface ChipLook {
  label: ReactNode;
  /** One of the kit's tones; ignored when `color` is given. */
  tone?: ChipTone;
  /** A colour of the caller's own palette (a tag's, a participant's), as "#RRGGBB". */
  color?: string;
  /**
   * How `color` is drawn: "tint" (default) at 30 % over the surface, "solid" as it is; the text
   * is dark or white, whichever reads better on the result, in either theme.
   */
  fill?: ChipFill;
  /** Drawn before the label, e.g. a folder or tag icon. */
  icon?: ReactNode;
  /** The full text where the label is shortened. */
  title?: string;
  /** Drawn after the label: a menu button of the chip's own. */
  action?: ReactNode;
  className?: string;
  style?: CSSProperties;
}

/** A removable chip ends in a button that calls `onRemove`, named `removeLabel`. */
export type ChipProps = ChipLook &
  (
    | { onRemove?: undefined; removeLabel?: undefined }
    | { onRemove: () => void; removeLabel: string }
  );

/** The variables of `CALLER_COLOR`; undefined when the colour is no hex colour. */
function callerColor(color: string, fill: ChipFill): CSSProperties | undefined {
  const light = chipColors(color, fill, "light");
  const dark = chipColors(color, fill, "dark");
  if (!light || !dark) return undefined;
  return {
    "--chip-bg": light.background,
    "--chip-fg": light.text,
    "--chip-bg-dark": dark.background,
    "--chip-fg-dark": dark.text,
  } as CSSProperties;
}

/** A short label in a pill: a folder, a tag, a participant, a count. */
export function Chip({
  label,
  tone = "neutral",
  color,
  fill = "tint",
  icon,
  title,
  action,
  onRemove,
  removeLabel,
  className,
  style,
}: ChipProps) {
  const colored = color ? callerColor(color, fill) : undefined;
  return (
    <span
      className={cn(
        chipVariants({ tone: colored ? null : tone }),
        colored && CALLER_COLOR,
        className,
      )}
      style={colored ? { ...colored, ...style } : style}
      title={title}
      data-fill={colored ? fill : undefined}
    >
      {icon}
      <span className="truncate">{label}</span>
      {action}
      {onRemove ? (
        <button
          type="button"
          aria-label={removeLabel}
          className="-mr-1 inline-flex h-4 w-4 shrink-0 cursor-pointer items-center justify-center rounded-full hover:bg-black/10 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none"
          onClick={(event) => {
            // A chip often sits in a row or card that opens on click.
            event.stopPropagation();
            onRemove();
          }}
          onKeyDown={(event) => {
            // Such a row may open on Enter or Space as well, and would take the press first.
            if (event.key === "Enter" || event.key === " ") event.stopPropagation();
          }}
        >
          <X className="h-3 w-3" aria-hidden />
        </button>
      ) : null}
    </span>
  );
}

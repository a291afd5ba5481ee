import { cn } from "../../lib/cn";

/** A bar filled to `percent` (0 to 100, kept in range), announced with its label and value. */
export function ProgressBar({
  label,
  percent,
  className,
  barClassName,
}: {
  label: string;
  percent: number;
  className?: string;
  /** The fill's colour. */
  barClassName?: string;
}) {
  const value = Math.min(100, Math.max(0, percent));
  return (
    <div
      role="progressbar"
      aria-label={label}
      aria-valuenow={value}
      aria-valuemin={0}
      aria-valuemax={100}
      className={cn(
        "h-2 overflow-hidden rounded-full bg-neutral-200 dark:bg-neutral-800",
        className,
      )}
    >
      <div
        className={cn("h-full rounded-full bg-brand transition-[width]", barClassName)}
        style={{ width: `${value}%` }}
      />
    </div>
  );
}

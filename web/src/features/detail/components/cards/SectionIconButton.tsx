// The small buttons of a card's header: edit, copy and save, each with its hint.
import { Copy, Loader2, Pencil, Save } from "lucide-react";
import type { ReactNode } from "react";
import { Tooltip } from "../../../../components/ui/tooltip";
import { cn } from "../../../../lib/cn";

export type SectionIconTone = "edit" | "copy" | "save";

const ICONS: Record<SectionIconTone, ReactNode> = {
  edit: <Pencil className="h-4 w-4" aria-hidden />,
  copy: <Copy className="h-4 w-4" aria-hidden />,
  save: <Save className="h-4 w-4" aria-hidden />,
};

const TONES: Record<SectionIconTone, string> = {
  edit: "text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800",
  copy: "text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800",
  save: "text-green-700 hover:bg-green-50 dark:text-green-300 dark:hover:bg-green-950",
};

export function SectionIconButton({
  tone = "edit",
  label,
  onClick,
  disabled = false,
  busy = false,
  icon,
}: {
  tone?: SectionIconTone;
  /** The hint and the accessible name. */
  label: string;
  onClick: () => void;
  disabled?: boolean;
  /** Pulses (copy) or spins (save) while the action runs. */
  busy?: boolean;
  /** Another icon in place of the tone's own (the sort toggle, the download). */
  icon?: ReactNode;
}) {
  const shown =
    busy && tone === "save" ? <Loader2 className="h-4 w-4 animate-spin" aria-hidden /> : icon;
  return (
    <Tooltip content={label} disabledTrigger={disabled}>
      <button
        type="button"
        aria-label={label}
        aria-busy={busy || undefined}
        disabled={disabled}
        onClick={onClick}
        className={cn(
          "flex h-8 w-8 cursor-pointer items-center justify-center rounded-md disabled:cursor-default disabled:opacity-50",
          TONES[tone],
          busy && tone !== "save" && "animate-pulse",
        )}
      >
        {shown ?? ICONS[tone]}
      </button>
    </Tooltip>
  );
}

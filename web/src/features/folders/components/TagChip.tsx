// One tag as a pill in its tone, with a menu that slides in while the pointer is over it.
import type { TFunction } from "i18next";
import { Ellipsis, Tag } from "lucide-react";
import { useState } from "react";
import { Chip } from "../../../components/ui/chip";
import { Menu, MenuContent, MenuItem, MenuTrigger } from "../../../components/ui/menu";
import { cn } from "../../../lib/cn";
import { resolveTagTone } from "../tagPalette";
import { keepFromRow } from "./rowEvents";

export interface TagChipProps {
  tagName: string;
  /** The tag's colour; an empty one shows gray. */
  toneKey?: string | undefined;
  /** The tag row's translation. */
  t: TFunction;
  onMenuClick?: (() => void) | undefined;
  onRename?: (() => void) | undefined;
  onDelete?: (() => void) | undefined;
}

/** The small circle with the tag icon that starts every tag pill. */
export function TagMark({ className }: { className?: string }) {
  return (
    <span
      className={cn(
        "inline-flex h-4 w-4 shrink-0 items-center justify-center rounded-full bg-white/60",
        className,
      )}
      aria-hidden
    >
      <Tag className="h-2.5 w-2.5" />
    </span>
  );
}

export function TagChip({ tagName, toneKey, t, onMenuClick, onRename, onDelete }: TagChipProps) {
  const [menuOpen, setMenuOpen] = useState(false);
  return (
    <span {...keepFromRow} className="group inline-flex max-w-full">
      <Chip
        className="max-w-48"
        color={resolveTagTone(toneKey || "gray").color}
        icon={<TagMark />}
        label={tagName}
        title={tagName}
        action={
          <Menu
            open={menuOpen}
            onOpenChange={(open) => {
              setMenuOpen(open);
              if (open) onMenuClick?.();
            }}
          >
            <MenuTrigger asChild>
              <button
                type="button"
                aria-label={t("tag_actions", { name: tagName })}
                className={cn(
                  "-mr-1 inline-flex h-4 shrink-0 cursor-pointer items-center justify-center overflow-hidden rounded-full transition-all hover:bg-black/10 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none",
                  "w-0 opacity-0 group-hover:w-4 group-hover:opacity-100 focus-visible:w-4 focus-visible:opacity-100 data-[state=open]:w-4 data-[state=open]:opacity-100",
                )}
              >
                <Ellipsis className="h-3 w-3" aria-hidden />
              </button>
            </MenuTrigger>
            <MenuContent>
              <MenuItem onSelect={() => onRename?.()}>{t("tag_action_rename")}</MenuItem>
              <MenuItem onSelect={() => onDelete?.()}>{t("tag_action_delete")}</MenuItem>
            </MenuContent>
          </Menu>
        }
      />
    </span>
  );
}

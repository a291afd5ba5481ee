// The frame every card of the detail screen sits in: draggable header with icon, title, badge,
// actions and the collapse button; the red border and bin button of hiding mode.
import { ChevronDown, ChevronUp, Sparkles, Trash2 } from "lucide-react";
import type { DragEvent, ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Tooltip } from "../../../../components/ui/tooltip";
import { cn } from "../../../../lib/cn";

/** What the layout gives each card: its place, collapse state and the drag handlers. */
export interface SectionCardProps {
  cardId: string;
  collapsed: boolean;
  onToggleCollapsed: () => void;
  onDragStart: (cardId: string) => void;
  onDragOver: (event: DragEvent<HTMLElement>, cardId: string) => void;
  onDrop: () => void;
  onDragEnd: () => void;
  dragDisabled: boolean;
}

export interface SectionCardFrameProps extends Omit<SectionCardProps, "dragDisabled"> {
  title: string;
  icon: ReactNode;
  showAiBadge?: boolean;
  headerActions?: ReactNode;
  dragDisabled?: boolean;
  className?: string;
  /** Hiding mode: the frame is marked and offers its bin button. */
  hidingMode?: boolean;
  onDeleteSection?: () => void;
  children?: ReactNode;
}

export function SectionCard({
  cardId,
  title,
  icon,
  showAiBadge = true,
  collapsed,
  onToggleCollapsed,
  headerActions,
  onDragStart,
  onDragOver,
  onDrop,
  onDragEnd,
  dragDisabled = false,
  className,
  hidingMode = false,
  onDeleteSection,
  children,
}: SectionCardFrameProps) {
  const { t } = useTranslation();
  const collapseLabel = collapsed ? t("detail_cards_expand") : t("detail_cards_collapse");

  const handleDragStart = (event: DragEvent<HTMLElement>) => {
    if (dragDisabled) {
      event.preventDefault();
      return;
    }
    event.dataTransfer.effectAllowed = "move";
    event.dataTransfer.setData("text/plain", cardId);
    onDragStart(cardId);
  };
  const handleDragOver = (event: DragEvent<HTMLElement>) => {
    if (dragDisabled) return;
    event.preventDefault();
    event.stopPropagation();
    onDragOver(event, cardId);
  };
  const handleDrop = (event: DragEvent<HTMLElement>) => {
    if (dragDisabled) return;
    event.preventDefault();
    onDrop();
  };

  return (
    <section
      data-card-id={cardId}
      aria-label={title}
      draggable={!dragDisabled}
      onDragStart={handleDragStart}
      onDragOver={handleDragOver}
      onDrop={handleDrop}
      onDragEnd={() => onDragEnd()}
      className={cn(
        "relative rounded-xl border bg-white p-4 shadow-sm dark:bg-neutral-900",
        hidingMode ? "border-2 border-red-500" : "border-neutral-200 dark:border-neutral-700",
        className,
      )}
    >
      {hidingMode && onDeleteSection && (
        <button
          type="button"
          aria-label={t("detail_cards_delete_section")}
          onClick={onDeleteSection}
          className="absolute -right-3 -top-3 flex h-8 w-8 cursor-pointer items-center justify-center rounded-full bg-red-600 text-white shadow hover:bg-red-700"
        >
          <Trash2 className="h-4 w-4" aria-hidden />
        </button>
      )}
      <header className="flex items-center gap-2">
        <span className="text-neutral-500" aria-hidden>
          {icon}
        </span>
        <h2 className="text-base font-semibold">{title}</h2>
        {showAiBadge && (
          <span className="inline-flex items-center gap-1 rounded-full bg-violet-50 px-2 py-0.5 text-xs text-violet-700 dark:bg-violet-950 dark:text-violet-200">
            <Sparkles className="h-3 w-3" aria-hidden />
            {t("detail_cards_ai_generated")}
          </span>
        )}
        <div className="ml-auto flex items-center gap-1">
          {headerActions}
          <Tooltip content={collapseLabel}>
            <button
              type="button"
              aria-label={collapseLabel}
              aria-expanded={!collapsed}
              onClick={onToggleCollapsed}
              className="flex h-8 w-8 cursor-pointer items-center justify-center rounded-md hover:bg-neutral-100 dark:hover:bg-neutral-800"
            >
              {collapsed ? <ChevronDown className="h-4 w-4" /> : <ChevronUp className="h-4 w-4" />}
            </button>
          </Tooltip>
        </div>
      </header>
      {!collapsed && <div className="mt-3">{children}</div>}
    </section>
  );
}

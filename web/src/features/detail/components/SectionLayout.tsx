// The six cards in two columns: hidden ones left out, any two swapped by dragging one onto the
// other, and a dashed box when none is left.
import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useEditMode } from "../state/editModeContext";
import type { Recording, SectionContent } from "../types";
import {
  SECTION_CARDS,
  shownColumns,
  swapCards,
  type PlacedCard,
  type SectionCardId,
  type SectionCardState,
} from "./sectionLayout";

/** What a card is drawn from. */
export interface CardInputs {
  recording: Recording;
  content: SectionContent;
  isEditingGlobal: boolean;
  showFilters: boolean;
  onToggleFilters: () => void;
}

export type CardRenderer = (sectionCard: SectionCardState, inputs: CardInputs) => ReactNode;

export interface SectionLayoutProps {
  recording: Recording;
  content: SectionContent;
  isEditingGlobal: boolean;
  /** Draws one card in its frame. */
  renderCard: CardRenderer;
}

interface LayoutState {
  recordingId: Recording["id"];
  cards: readonly PlacedCard[];
  collapsed: Partial<Record<SectionCardId, boolean>>;
  showFilters: boolean;
}

interface DragState {
  source: SectionCardId | null;
  target: SectionCardId | null;
}
const NO_DRAG: DragState = { source: null, target: null };

const startFor = (recordingId: Recording["id"]): LayoutState => ({
  recordingId,
  cards: SECTION_CARDS,
  collapsed: {},
  showFilters: false,
});

export function SectionLayout({
  recording,
  content,
  isEditingGlobal,
  renderCard,
}: SectionLayoutProps) {
  const { t } = useTranslation();
  const { deletedSections } = useEditMode();
  const [layout, setLayout] = useState<LayoutState>(() => startFor(recording.id));
  // Another recording starts from the default arrangement.
  if (layout.recordingId !== recording.id) setLayout(startFor(recording.id));
  const [drag, setDrag] = useState<DragState>(NO_DRAG);

  // The sort bar closes when screen-wide editing begins.
  const [wasEditing, setWasEditing] = useState(isEditingGlobal);
  if (wasEditing !== isEditingGlobal) {
    setWasEditing(isEditingGlobal);
    if (isEditingGlobal && layout.showFilters) setLayout({ ...layout, showFilters: false });
  }

  const columns = shownColumns(layout.cards, deletedSections);
  const inputs: CardInputs = {
    recording,
    content,
    isEditingGlobal,
    showFilters: layout.showFilters,
    onToggleFilters: () =>
      setLayout((current) => ({ ...current, showFilters: !current.showFilters })),
  };

  const forget = () => setDrag(NO_DRAG);
  const isCardId = (id: string): id is SectionCardId => layout.cards.some((card) => card.id === id);
  const stateOf = (cardId: SectionCardId): SectionCardState => ({
    cardId,
    collapsed: layout.collapsed[cardId] === true,
    onToggleCollapsed: () =>
      setLayout((current) => ({
        ...current,
        collapsed: { ...current.collapsed, [cardId]: current.collapsed[cardId] !== true },
      })),
    onDragStart: (id) => {
      if (!isEditingGlobal && isCardId(id)) setDrag({ source: id, target: null });
    },
    onDragOver: (event, id) => {
      if (drag.source === null || !isCardId(id)) return;
      event.preventDefault();
      if (drag.target !== id) setDrag({ source: drag.source, target: id });
    },
    onDrop: () => {
      const { source, target } = drag;
      forget();
      setLayout((current) => ({ ...current, cards: swapCards(current.cards, source, target) }));
    },
    onDragEnd: forget,
    dragDisabled: isEditingGlobal,
  });

  if (columns.left.length === 0 && columns.right.length === 0) {
    return (
      <div
        className="flex min-h-48 flex-col items-center justify-center gap-2 rounded-lg border-2 border-dashed border-neutral-300 p-8 text-center dark:border-neutral-700"
        data-testid="sections-empty"
      >
        <p className="font-medium">{t("detail_page_empty_title")}</p>
        <p className="text-sm text-neutral-500">{t("detail_page_empty_hint")}</p>
      </div>
    );
  }

  return (
    <div className="flex flex-col gap-4 lg:grid lg:grid-cols-[1.2fr_1fr] lg:items-start">
      {(["left", "right"] as const).map((column) => (
        <div key={column} className="flex min-w-0 flex-col gap-4" data-testid={`column-${column}`}>
          {columns[column].map((cardId) => (
            <div key={cardId} data-card-id={cardId}>
              {renderCard(stateOf(cardId), inputs)}
            </div>
          ))}
        </div>
      ))}
    </div>
  );
}

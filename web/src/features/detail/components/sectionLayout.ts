// Where the detail screen's cards sit: their default order and columns, the section each one
// hides as, and the swap a drop makes.
import type React from "react";
import type { DeletedSectionId } from "../types";

export type SectionCardId =
  "action-items" | "video" | "transcript" | "summary" | "chapterization" | "conclusions";

export type SectionColumn = "left" | "right";

export interface PlacedCard {
  id: SectionCardId;
  column: SectionColumn;
}

export const SECTION_CARDS: readonly PlacedCard[] = [
  { id: "action-items", column: "left" },
  { id: "video", column: "right" },
  { id: "transcript", column: "left" },
  { id: "summary", column: "right" },
  { id: "chapterization", column: "left" },
  { id: "conclusions", column: "right" },
];

export const SECTION_IDS: Readonly<Record<SectionCardId, DeletedSectionId>> = {
  "action-items": "actionItems",
  video: "video",
  transcript: "transcript",
  summary: "summarySection",
  chapterization: "segments",
  conclusions: "conclusions",
};

/**
 * The list after a drop of `source` on `target`: the two cards exchange their places and their
 * columns. The same list when either is missing or both are one card.
 */
export function swapCards(
  cards: readonly PlacedCard[],
  source: SectionCardId | null,
  target: SectionCardId | null,
): readonly PlacedCard[] {
  if (source === null || target === null || source === target) return cards;
  const from = cards.findIndex((card) => card.id === source);
  const to = cards.findIndex((card) => card.id === target);
  if (from < 0 || to < 0) return cards;
  const next = [...cards];
  const a = cards[from] as PlacedCard;
  const b = cards[to] as PlacedCard;
  next[from] = { id: b.id, column: a.column };
  next[to] = { id: a.id, column: b.column };
  return next;
}

/** The cards shown in each column, in list order: those whose section is not hidden. */
export function shownColumns(
  cards: readonly PlacedCard[],
  deletedSections: readonly DeletedSectionId[],
): Record<SectionColumn, SectionCardId[]> {
  const hidden = new Set(deletedSections);
  const columns: Record<SectionColumn, SectionCardId[]> = { left: [], right: [] };
  for (const card of cards) {
    if (!hidden.has(SECTION_IDS[card.id])) columns[card.column].push(card.id);
  }
  return columns;
}

/** What the layout gives each card: its id, its collapsed flag and the drag handlers. */
export interface SectionCardState {
  cardId: SectionCardId;
  collapsed: boolean;
  onToggleCollapsed: () => void;
  onDragStart: (cardId: string) => void;
  onDragOver: (event: React.DragEvent<HTMLElement>, cardId: string) => void;
  onDrop: () => void;
  onDragEnd: () => void;
  dragDisabled: boolean;
}

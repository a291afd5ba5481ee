import type { SectionCardProps } from "../features/detail";

/** The frame a card gets from the layout, expanded and with handlers that do nothing. */
export const sectionCardProps = (cardId: string): SectionCardProps => ({
  cardId,
  collapsed: false,
  onToggleCollapsed: () => {},
  onDragStart: () => {},
  onDragOver: () => {},
  onDrop: () => {},
  onDragEnd: () => {},
  dragDisabled: false,
});

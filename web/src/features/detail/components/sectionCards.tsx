// Draws a card of the layout by its id.
import { GripVertical } from "lucide-react";
import { useTranslation } from "react-i18next";
import { cn } from "../../../lib/cn";
import type { CardRenderer } from "./SectionLayout";
import { SECTION_IDS, type SectionCardState } from "./sectionLayout";

function SectionFrame({ sectionCard }: { sectionCard: SectionCardState }) {
  const { t } = useTranslation();
  return (
    <section
      aria-label={t(`restore_sections_${SECTION_IDS[sectionCard.cardId]}`)}
      className={cn(
        "rounded-lg border border-neutral-200 bg-white p-4 dark:border-neutral-800 dark:bg-neutral-900",
      )}
      draggable={!sectionCard.dragDisabled}
      onDragStart={(event) => {
        if (sectionCard.dragDisabled) {
          event.preventDefault();
          return;
        }
        event.dataTransfer.setData("text/plain", sectionCard.cardId);
        sectionCard.onDragStart(sectionCard.cardId);
      }}
      onDragOver={(event) => sectionCard.onDragOver(event, sectionCard.cardId)}
      onDrop={(event) => {
        event.preventDefault();
        sectionCard.onDrop();
      }}
      onDragEnd={sectionCard.onDragEnd}
    >
      <h2 className="flex items-center gap-2 font-semibold">
        {sectionCard.dragDisabled ? null : (
          <GripVertical className="h-4 w-4 text-neutral-400" aria-hidden />
        )}
        {t(`restore_sections_${SECTION_IDS[sectionCard.cardId]}`)}
      </h2>
    </section>
  );
}

export const renderSectionCard: CardRenderer = (sectionCard) => (
  <SectionFrame sectionCard={sectionCard} />
);

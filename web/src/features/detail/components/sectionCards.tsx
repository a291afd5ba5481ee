// Draws a card of the layout by its id, from the inputs the layout gives.
import { useEditMode } from "../state/editModeContext";
import { ActionItems } from "./cards/ActionItems";
import { ChaptersSection } from "./cards/ChaptersSection";
import { Conclusions } from "./cards/Conclusions";
import { SummarySection } from "./cards/SummarySection";
import { TranscriptView } from "./cards/TranscriptView";
import { VideoSection } from "./cards/VideoSection";
import type { CardInputs, CardRenderer } from "./SectionLayout";
import type { SectionCardState } from "./sectionLayout";

function SectionCardById({
  sectionCard,
  inputs,
}: {
  sectionCard: SectionCardState;
  inputs: CardInputs;
}) {
  const { translatedContent } = useEditMode();
  const { recording, content, isEditingGlobal } = inputs;
  switch (sectionCard.cardId) {
    case "action-items":
      return (
        <ActionItems
          sectionCard={sectionCard}
          data={content.actionItemsData}
          participants={recording.participants}
          showFilters={inputs.showFilters}
          onFilterOpenToggle={inputs.onToggleFilters}
          isEditingGlobal={isEditingGlobal}
        />
      );
    case "video":
      return <VideoSection sectionCard={sectionCard} recording={recording} />;
    case "transcript":
      return (
        <TranscriptView
          sectionCard={sectionCard}
          recording={recording}
          translatedContent={translatedContent}
          isEditingGlobal={isEditingGlobal}
        />
      );
    case "summary":
      return (
        <SummarySection
          sectionCard={sectionCard}
          data={content.summaryData}
          isEditingGlobal={isEditingGlobal}
        />
      );
    case "chapterization":
      return (
        <ChaptersSection
          sectionCard={sectionCard}
          data={content.chaptersData}
          isEditingGlobal={isEditingGlobal}
        />
      );
    case "conclusions":
      return (
        <Conclusions
          sectionCard={sectionCard}
          data={content.conclusionsData}
          isEditingGlobal={isEditingGlobal}
        />
      );
  }
}

export const renderSectionCard: CardRenderer = (sectionCard, inputs) => (
  <SectionCardById sectionCard={sectionCard} inputs={inputs} />
);

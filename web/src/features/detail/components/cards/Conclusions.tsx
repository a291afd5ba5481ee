// The conclusions card: one text, edited in a text area.
import { Lightbulb } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Textarea } from "../../../../components/ui/input";
import { useEditMode } from "../../state/editModeContext";
import type { ConclusionsContent, SummaryData } from "../../types";
import { CardActions } from "./CardActions";
import { SectionCard, type SectionCardProps } from "./SectionCard";
import { useCardEditing } from "./useCardEditing";

const keyPointsOf = (summary: SummaryData | SummaryData[] | undefined): string[] | undefined =>
  summary && !Array.isArray(summary) ? summary.keyPoints : undefined;

const report = (conclusions: string) => ({ summaryData: { conclusions } });

export function Conclusions({
  sectionCard,
  data,
}: {
  sectionCard: SectionCardProps;
  data: ConclusionsContent;
  isEditingGlobal?: boolean;
}) {
  const { t } = useTranslation();
  const { recordingData } = useEditMode();
  const card = useCardEditing<string>({
    source: data,
    fill: () => data.conclusions ?? "",
    report,
    body: (conclusions) => {
      const keyPoints = keyPointsOf(recordingData.summaryData);
      return { summaryData: keyPoints ? { conclusions, keyPoints } : { conclusions } };
    },
    logLine: "Error updating conclusions:",
  });
  return (
    <SectionCard
      {...sectionCard}
      title={t("detail_cards_conclusions_title")}
      icon={<Lightbulb className="h-5 w-5" />}
      dragDisabled={sectionCard.dragDisabled || card.hidingMode || card.ownEditing}
      hidingMode={card.hidingMode}
      onDeleteSection={() => card.onToggleSectionDeleted("conclusions")}
      headerActions={<CardActions card={card} copyText={() => card.working} />}
    >
      {card.editing ? (
        <Textarea
          rows={4}
          aria-label={t("detail_cards_conclusions_title")}
          value={card.working}
          onChange={(event) => card.setWorking(() => event.target.value)}
        />
      ) : (
        <p className="whitespace-pre-wrap text-sm">{card.working}</p>
      )}
    </SectionCard>
  );
}

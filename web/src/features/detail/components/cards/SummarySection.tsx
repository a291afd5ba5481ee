// The summary card: the description and the key points, two of them until "Read more".
import { FileText } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Input, Textarea } from "../../../../components/ui/input";
import { useEditMode } from "../../state/editModeContext";
import type { SummaryContent, SummaryData } from "../../types";
import { CardActions } from "./CardActions";
import { SectionCard, type SectionCardProps } from "./SectionCard";
import { summaryCopyText } from "./summary";
import { useCardEditing } from "./useCardEditing";

interface SummaryCopy {
  description: string;
  keyPoints: string[];
}

const SHOWN_POINTS = 2;

const conclusionsOf = (summary: SummaryData | SummaryData[] | undefined): string | undefined =>
  summary && !Array.isArray(summary) ? summary.conclusions : undefined;

const report = ({ description, keyPoints }: SummaryCopy) => ({
  description,
  summaryData: { keyPoints },
});

export function SummarySection({
  sectionCard,
  data,
}: {
  sectionCard: SectionCardProps;
  data: SummaryContent;
  isEditingGlobal?: boolean;
}) {
  const { t } = useTranslation();
  const { recordingData } = useEditMode();
  const [expanded, setExpanded] = useState(false);
  const card = useCardEditing<SummaryCopy>({
    source: data,
    fill: () => ({ description: data.description ?? "", keyPoints: [...data.keyPoints] }),
    report,
    body: ({ description, keyPoints }) => {
      const conclusions = conclusionsOf(recordingData.summaryData);
      return {
        description,
        summaryData: conclusions ? { keyPoints, conclusions } : { keyPoints },
      };
    },
    logLine: "Error updating summary:",
  });
  const { description, keyPoints } = card.working;
  const shownPoints = expanded ? keyPoints : keyPoints.slice(0, SHOWN_POINTS);
  const setPoint = (index: number, value: string) =>
    card.setWorking((current) => ({
      ...current,
      keyPoints: current.keyPoints.map((point, i) => (i === index ? value : point)),
    }));

  return (
    <SectionCard
      {...sectionCard}
      title={t("detail_cards_summary_title")}
      icon={<FileText className="h-5 w-5" />}
      dragDisabled={sectionCard.dragDisabled || card.hidingMode || card.ownEditing}
      hidingMode={card.hidingMode}
      onDeleteSection={() => card.onToggleSectionDeleted("summarySection")}
      headerActions={
        <CardActions
          card={card}
          editableDuringGlobalEdit
          copyText={() => summaryCopyText(description, keyPoints)}
        />
      }
    >
      {card.editing ? (
        <Textarea
          rows={3}
          aria-label={t("detail_cards_summary_title")}
          placeholder={t("detail_cards_description_placeholder")}
          value={description}
          onChange={(event) => card.setWorking((c) => ({ ...c, description: event.target.value }))}
        />
      ) : (
        <p className="whitespace-pre-wrap text-sm">
          {description || t("detail_cards_no_description")}
        </p>
      )}
      {keyPoints.length === 0 ? (
        <p className="mt-3 text-sm text-neutral-500">{t("detail_cards_no_key_points")}</p>
      ) : (
        <ul className="mt-3 space-y-1 text-sm">
          {shownPoints.map((point, index) => (
            <li key={index} className="flex gap-2">
              {card.editing ? (
                <Input
                  aria-label={`${index + 1}`}
                  placeholder={t("detail_cards_key_point_placeholder")}
                  value={point}
                  onChange={(event) => setPoint(index, event.target.value)}
                />
              ) : (
                <>
                  <span aria-hidden>~</span>
                  <span>{point}</span>
                </>
              )}
            </li>
          ))}
        </ul>
      )}
      {keyPoints.length > SHOWN_POINTS && (
        <button
          type="button"
          className="mt-2 cursor-pointer text-sm text-brand hover:underline"
          onClick={() => setExpanded((on) => !on)}
        >
          {expanded ? t("common_read_less") : t("common_read_more")}
        </button>
      )}
    </SectionCard>
  );
}

// The transcript card: every segment with its speaker, in a list that scrolls within the card.
import { MessageSquareText } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { Input, Textarea } from "../../../../components/ui/input";
import { LazyBlock } from "../../../../components/ui/lazyBlock";
import { useEditMode } from "../../state/editModeContext";
import type { Recording, TranscriptSegment, TranslationRecord } from "../../types";
import { CardActions } from "./CardActions";
import { SectionCard, type SectionCardProps } from "./SectionCard";
import { buildSegments, transcriptCopyText } from "./transcript";
import { useCardEditing } from "./useCardEditing";

const report = (segments: TranscriptSegment[]) => ({ structuredTranscription: { segments } });

// Rows go in blocks, and only the blocks near the card's view are mounted, so a long meeting's
// transcript costs about what the visible rows do. Blocks rather than rows: one observer per
// block instead of 2,000 for a 3-hour meeting; small enough that a block's mounting and layout
// fit the idle time between two frames of a scroll.
const BLOCK_ROWS = 10;
const BLOCK_GUESS = `${BLOCK_ROWS * 5.25}rem`;

function inBlocks<T>(items: T[]): T[][] {
  const blocks: T[][] = [];
  for (let i = 0; i < items.length; i += BLOCK_ROWS) blocks.push(items.slice(i, i + BLOCK_ROWS));
  return blocks;
}

export function TranscriptView({
  sectionCard,
  recording,
  translatedContent,
}: {
  sectionCard: SectionCardProps;
  recording: Recording;
  translatedContent: TranslationRecord | null;
  isEditingGlobal?: boolean;
}) {
  const { t } = useTranslation();
  const { editSession } = useEditMode();
  // Each editing session refills the copy, so leaving editing unsaved shows the recording again.
  const source = useMemo(
    () => ({ recording, translatedContent, editSession }),
    [recording, translatedContent, editSession],
  );
  const card = useCardEditing<TranscriptSegment[]>({
    source,
    fill: () => buildSegments(recording, translatedContent),
    report,
    body: report,
    logLine: "Error updating transcript:",
  });
  const segments = card.working;
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const change = (index: number, patch: Partial<TranscriptSegment>) =>
    card.setWorking((current) =>
      current.map((segment, i) => (i === index ? { ...segment, ...patch } : segment)),
    );

  return (
    <SectionCard
      {...sectionCard}
      title={t("detail_cards_transcript_title")}
      icon={<MessageSquareText className="h-5 w-5" />}
      dragDisabled={sectionCard.dragDisabled || card.hidingMode || card.ownEditing}
      hidingMode={card.hidingMode}
      onDeleteSection={() => card.onToggleSectionDeleted("transcript")}
      headerActions={<CardActions card={card} copyText={() => transcriptCopyText(segments)} />}
    >
      {segments.length === 0 ? (
        <div className="py-6 text-center text-sm">
          <p className="font-medium">{t("detail_cards_no_transcript")}</p>
          <p className="text-neutral-500">{t("detail_cards_no_transcript_detail")}</p>
        </div>
      ) : (
        <>
          <p className="mb-2 text-xs text-neutral-500">
            {t("detail_cards_transcript_meta", {
              count: recording.participants?.length ?? 0,
            })}
          </p>
          <div
            ref={setScroller}
            role="list"
            className="max-h-[70vh] space-y-3 overflow-y-auto pr-1 text-sm"
          >
            {inBlocks(segments).map((block, b) => (
              <LazyBlock
                // Editing keeps every field mounted: the rows' fields are the working copy's view.
                key={card.editing ? `edit-${b}` : b}
                scroller={card.editing ? null : scroller}
                shown={card.editing || b === 0}
                guessHeight={BLOCK_GUESS}
                className="space-y-3"
              >
                {() =>
                  block.map((segment, i) => {
                    const index = b * BLOCK_ROWS + i;
                    return (
                      <div key={index} role="listitem">
                        {card.editing ? (
                          <div className="space-y-1">
                            <Input
                              aria-label={`${index + 1}`}
                              value={segment.speaker}
                              onChange={(event) => change(index, { speaker: event.target.value })}
                            />
                            <Textarea
                              rows={3}
                              aria-label={`${index + 1}. ${segment.speaker}`}
                              value={segment.transcription}
                              onChange={(event) =>
                                change(index, { transcription: event.target.value })
                              }
                            />
                          </div>
                        ) : (
                          <>
                            <div className="flex items-center gap-2">
                              <span aria-hidden>💬</span>
                              <span className="font-semibold">{segment.speaker}:</span>
                              {segment.start_time && (
                                <span className="text-xs text-neutral-500">
                                  {segment.start_time}
                                </span>
                              )}
                            </div>
                            <p className="whitespace-pre-wrap">{segment.transcription}</p>
                          </>
                        )}
                      </div>
                    );
                  })
                }
              </LazyBlock>
            ))}
          </div>
        </>
      )}
    </SectionCard>
  );
}

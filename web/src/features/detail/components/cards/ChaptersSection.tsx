// The chapters card: numbered chapters, two until "Read more", or a translation's one block of
// rich text, which goes through the sanitiser and opens its links through the opener.
import { ListOrdered } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Input, Textarea } from "../../../../components/ui/input";
import { handleExternalLinkClick, sanitizeHtml } from "../../../../lib/html";
import type { ChaptersContent } from "../../types";
import { CardActions } from "./CardActions";
import {
  buildChapterList,
  chapterLines,
  chaptersCopyText,
  translatedBlockText,
  type ChapterEntry,
} from "./chapters";
import { SectionCard, type SectionCardProps } from "./SectionCard";
import { useCardEditing } from "./useCardEditing";

const SHOWN_CHAPTERS = 2;

const report = (chapters: ChapterEntry[]) => ({ chapters });

export function ChaptersSection({
  sectionCard,
  data,
}: {
  sectionCard: SectionCardProps;
  data: ChaptersContent | undefined;
  isEditingGlobal?: boolean;
}) {
  const { t } = useTranslation();
  const [expanded, setExpanded] = useState(false);
  const card = useCardEditing<ChapterEntry[]>({
    source: data,
    fill: () => buildChapterList(data),
    report,
    body: report,
    logLine: "Error updating segments:",
  });
  const block = translatedBlockText(data);
  const chapters = card.working;
  const shown = expanded ? chapters : chapters.slice(0, SHOWN_CHAPTERS);
  const change = (index: number, patch: Partial<ChapterEntry>) =>
    card.setWorking((current) =>
      current.map((chapter, i) => (i === index ? { ...chapter, ...patch } : chapter)),
    );

  let body;
  if (block !== null) {
    body = (
      // Only a click on a link does anything here: it opens through the opener.
      <div
        className="space-y-2 text-sm [&_a]:text-brand [&_a]:underline"
        onClick={handleExternalLinkClick}
        dangerouslySetInnerHTML={{ __html: sanitizeHtml(block) }}
      />
    );
  } else {
    body = (
      <ol className="space-y-4">
        {shown.map((chapter, index) => (
          <li key={index} className="text-sm">
            {card.editing ? (
              <div className="space-y-2">
                <div className="flex gap-2">
                  <Input
                    readOnly
                    className="w-16"
                    aria-label={`${chapter.id}.`}
                    value={`${chapter.id}. `}
                  />
                  <Input
                    aria-label={`${chapter.id}. ${t("detail_cards_chapters_title")}`}
                    value={chapter.title}
                    onChange={(event) => change(index, { title: event.target.value })}
                  />
                </div>
                <Textarea
                  rows={3}
                  aria-label={`${chapter.id}. ${chapter.title}`}
                  value={chapter.content}
                  onChange={(event) => change(index, { content: event.target.value })}
                />
              </div>
            ) : (
              <>
                <h3 className="font-semibold">
                  {chapter.id}. {chapter.title}
                </h3>
                {chapterLines(chapter.content).map((line, i) => (
                  <p key={i}>{line}</p>
                ))}
              </>
            )}
          </li>
        ))}
      </ol>
    );
  }

  return (
    <SectionCard
      {...sectionCard}
      title={t("detail_cards_chapters_title")}
      icon={<ListOrdered className="h-5 w-5" />}
      dragDisabled={sectionCard.dragDisabled || card.hidingMode || card.ownEditing}
      hidingMode={card.hidingMode}
      onDeleteSection={() => card.onToggleSectionDeleted("segments")}
      headerActions={<CardActions card={card} copyText={() => chaptersCopyText(chapters, block)} />}
    >
      {body}
      {block === null && chapters.length > SHOWN_CHAPTERS && (
        <button
          type="button"
          className="mt-2 cursor-pointer text-sm text-brand hover:underline"
          onClick={() => setExpanded((on) => !on)}
        >
          {/* The same words in every interface language. */}
          {expanded ? "Read less" : "Read more"}
        </button>
      )}
    </SectionCard>
  );
}

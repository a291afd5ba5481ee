// The records the detail screen works with: the recording as the summary service gives it, its
// translation, what the user has changed while editing, and what each card is given to show.
import type {
  ActionItem,
  Chapter,
  StructuredTranscription,
  SummaryData,
  TranscriptSegment,
} from "../library";

export type {
  ActionItem,
  Chapter,
  Recording,
  StructuredTranscription,
  SummaryData,
  TranscriptSegment,
} from "../library";

/** The translation of a recording; any member may be missing. */
export interface TranslationRecord {
  summaryContent?: string;
  actionItemsContent?: string;
  /** Plain text, one utterance a line, or one block of markup reduced to its text. */
  transcription?: string;
  structuredTranscription?: StructuredTranscription;
  chapters?: Chapter[];
  description?: string;
  summaryData?: SummaryData | SummaryData[];
  actionItemsData?: ActionItem[];
}

/** What the user changed while editing: each card reports its own members. */
export interface EditRecordingData {
  name?: string;
  description?: string;
  summaryData?: { keyPoints?: string[]; conclusions?: string };
  actionItemsData?: ActionItem[];
  chapters?: Chapter[];
  structuredTranscription?: { segments?: TranscriptSegment[]; chapters?: Chapter[] };
}

/** The sections a user can hide, in the order of the cards. */
export const DELETED_SECTION_IDS = [
  "actionItems",
  "video",
  "transcript",
  "summarySection",
  "segments",
  "conclusions",
] as const;
export type DeletedSectionId = (typeof DELETED_SECTION_IDS)[number];

/** A choice of the language control: the language's name and its code. */
export interface LanguageOption {
  label: string;
  value: string;
}

/** The summary card's input. */
export interface SummaryContent {
  description?: string;
  keyPoints: string[];
  conclusions?: string;
}

/** The conclusions card's input. */
export interface ConclusionsContent {
  conclusions?: string;
}

/**
 * The chapters card's input: an object with a `segments` list comes as the service gave it; one
 * with `chapters` has every chapter's `title`, `timeRange` and `content` filled in.
 */
export interface ChaptersContent {
  segments?: TranscriptSegment[];
  chapters?: Chapter[];
}

/** The four inputs of the content cards, derived from the recording and the translation shown. */
export interface SectionContent {
  actionItemsData?: ActionItem[];
  summaryData: SummaryContent;
  conclusionsData: ConclusionsContent;
  chaptersData?: ChaptersContent;
}

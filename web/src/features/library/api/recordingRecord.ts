// The recording as the summary service answers it, decoded once for the library and the detail
// screens. Every member may be missing; lists fall back to empty ones where the screens need a
// list, and entries of the wrong form are left out.
import {
  compact,
  isRecord,
  readId,
  readJsonObject,
  readList,
  readNumber,
  readText,
  type JsonObject,
} from "../../../lib/api/decode";

export interface Tag {
  id: string;
  name: string;
  /** A palette name or any other text; a missing colour is shown grey. */
  color?: string;
}

export interface FolderMembership {
  /** The membership's own id: removing the recording from the folder uses it. */
  id: string;
  folder: { id: string; name?: string };
}

export interface ActionItem {
  personAssigned: string | null;
  taskDescription: string[];
  deadline: string | null;
}

export interface TranscriptSegment {
  speaker: string;
  transcription: string;
  start_time?: string;
}

export interface Chapter {
  id?: string | number;
  title?: string;
  /** One text, or its lines. */
  content?: string | string[];
  timeRange?: string;
  /** Chapters of the structured transcription carry these in place of `content`. */
  description?: string;
  updates?: string[];
}

export interface SummaryData {
  keyPoints: string[];
  conclusions: string;
  description?: string;
}

export interface StructuredTranscription {
  segments: TranscriptSegment[];
  chapters?: Chapter[];
}

export interface Transcription {
  structuredContent?: { segments: TranscriptSegment[] };
}

export interface Recording {
  id?: string | number;
  key?: string;
  name?: string;
  slug?: string;
  description?: string;
  /** "in_progress" or "inprogress" while summarising, "failed", anything else when ready. */
  status?: string;
  createdAt?: string;
  createdBy?: string | number;
  participants: string[];
  tags?: Tag[];
  /** Folder memberships; none means uncategorised. */
  file: FolderMembership[];
  lastStatusTrackingKey?: string;
  moreInformation?: JsonObject;
  summaryData?: SummaryData | SummaryData[];
  actionItemsData?: ActionItem[];
  structuredTranscription?: StructuredTranscription;
  transcriptions?: Transcription[];
  fullTranscription?: string;
  chapters?: Chapter[];
}

const readTexts = (value: unknown) => readList(value, readText);

/** A tag as the services answer it; one without a textual id is no tag. */
export function decodeTag(value: unknown): Tag | undefined {
  if (!isRecord(value)) return undefined;
  const id = readText(value.id);
  if (id === undefined) return undefined;
  return compact({ id, name: readText(value.name) ?? "", color: readText(value.color) });
}

function decodeMembership(value: unknown): FolderMembership | undefined {
  if (!isRecord(value) || !isRecord(value.folder)) return undefined;
  const id = readText(value.id);
  const folderId = readText(value.folder.id);
  if (id === undefined || folderId === undefined) return undefined;
  return { id, folder: compact({ id: folderId, name: readText(value.folder.name) }) };
}

/**
 * The tasks of an item: a list's texts, else one task: a text, a number as text, or "" for
 * anything else (absent, an object).
 */
function decodeTasks(task: unknown): string[] {
  if (Array.isArray(task)) return readTexts(task) ?? [];
  return [readText(task) ?? readNumber(task)?.toString() ?? ""];
}

function decodeActionItem(value: unknown): ActionItem | undefined {
  if (!isRecord(value)) return undefined;
  return {
    personAssigned: readText(value.personAssigned) ?? null,
    taskDescription: decodeTasks(value.taskDescription),
    deadline: readText(value.deadline) ?? null,
  };
}

function decodeSegment(value: unknown): TranscriptSegment | undefined {
  if (!isRecord(value)) return undefined;
  return compact({
    speaker: readText(value.speaker) ?? "",
    transcription: readText(value.transcription) ?? "",
    start_time: readText(value.start_time),
  });
}

function decodeChapter(value: unknown): Chapter | undefined {
  if (!isRecord(value)) return undefined;
  return compact({
    id: readId(value.id),
    title: readText(value.title),
    content: readText(value.content) ?? readTexts(value.content),
    timeRange: readText(value.timeRange),
    description: readText(value.description),
    updates: readTexts(value.updates),
  });
}

function decodeSummary(value: unknown): SummaryData | undefined {
  if (!isRecord(value)) return undefined;
  return compact({
    keyPoints: readTexts(value.keyPoints) ?? [],
    conclusions: readText(value.conclusions) ?? "",
    description: readText(value.description),
  });
}

export const decodeSummaryData = (value: unknown): SummaryData | SummaryData[] | undefined =>
  Array.isArray(value) ? readList(value, decodeSummary) : decodeSummary(value);

export function decodeStructuredTranscription(value: unknown): StructuredTranscription | undefined {
  if (!isRecord(value)) return undefined;
  return compact({
    segments: readList(value.segments, decodeSegment) ?? [],
    chapters: readList(value.chapters, decodeChapter),
  });
}

function decodeTranscription(value: unknown): Transcription | undefined {
  if (!isRecord(value)) return undefined;
  const content = value.structuredContent;
  return isRecord(content)
    ? { structuredContent: { segments: readList(content.segments, decodeSegment) ?? [] } }
    : {};
}

export const decodeActionItems = (value: unknown) => readList(value, decodeActionItem);
export const decodeChapters = (value: unknown) => readList(value, decodeChapter);

/** The recording of an answer's `data`; undefined when there is no record at all. */
export function decodeRecording(value: unknown): Recording | undefined {
  if (!isRecord(value)) return undefined;
  return compact({
    id: readId(value.id),
    key: readText(value.key),
    name: readText(value.name),
    slug: readText(value.slug),
    description: readText(value.description),
    status: readText(value.status),
    createdAt: readText(value.createdAt),
    createdBy: readId(value.createdBy),
    participants: readTexts(value.participants) ?? [],
    tags: readList(value.tags, decodeTag),
    file: readList(value.file, decodeMembership) ?? [],
    lastStatusTrackingKey: readText(value.lastStatusTrackingKey),
    moreInformation: readJsonObject(value.moreInformation),
    summaryData: decodeSummaryData(value.summaryData),
    actionItemsData: decodeActionItems(value.actionItemsData),
    structuredTranscription: decodeStructuredTranscription(value.structuredTranscription),
    transcriptions: readList(value.transcriptions, decodeTranscription),
    fullTranscription: readText(value.fullTranscription),
    chapters: decodeChapters(value.chapters),
  });
}

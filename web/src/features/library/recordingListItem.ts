// A recording as the library's lists show it: the record itself, plus its labels, title and
// coloured participants, computed once when a page arrives.
import { translate } from "../../i18n";
import { formatDateLabel, formatTimeLabel } from "../../lib/format";
import type { Recording, Tag } from "./api/recordingRecord";
import { toListParticipants, type ListParticipant } from "./participants";

export interface RecordingListItem extends Omit<
  Recording,
  "participants" | "description" | "tags"
> {
  /** Local day of creation: 5.3.2025. */
  dateLabel: string;
  /** Local time of creation with the offset: 14:05 GMT+0200. */
  timeLabel: string;
  title: string;
  description: string;
  tags?: Tag[];
  participants: ListParticipant[];
  /**
   * The stand-in row of an upload the service took but does not list yet: shown as in
   * progress, never opened (no recording has its key).
   */
  uploadPending?: true;
}

/** `name`, else `slug`, else the untitled text. */
export const recordingTitle = (name: string | undefined, slug: string | undefined): string =>
  name || slug || translate("recording_untitled");

export function toRecordingListItem(recording: Recording): RecordingListItem {
  const { tags, ...rest } = recording;
  return {
    ...rest,
    dateLabel: formatDateLabel(recording.createdAt),
    timeLabel: formatTimeLabel(recording.createdAt),
    title: recordingTitle(recording.name, recording.slug),
    description: recording.description ?? "",
    ...(Array.isArray(tags) ? { tags } : {}),
    participants: toListParticipants(recording.participants),
  };
}

/** The members a finished summarisation refreshes in a listed recording. */
export const PATCHED_FIELDS = [
  "name",
  "description",
  "status",
  "moreInformation",
  "participants",
  "chapters",
  "summaryData",
  "lastStatusTrackingKey",
] as const;

export type RecordingPatch = Partial<Pick<Recording, (typeof PATCHED_FIELDS)[number]>>;

/**
 * A copy of the item with those of the patch members that are present merged in. Names of
 * participants get their colours; a new name retitles the item. The labels stay as they were.
 */
export function patchRecordingListItem(
  item: RecordingListItem,
  patch: RecordingPatch,
): RecordingListItem {
  const next: RecordingListItem = { ...item };
  const fields = patch as Record<string, unknown>;
  const has = (name: string) => name in fields && fields[name] !== undefined;
  if (has("name")) {
    const name = patch.name || item.name;
    if (name !== undefined) next.name = name;
    next.title = recordingTitle(name, item.slug);
  }
  if (has("description")) next.description = patch.description!;
  if (has("status")) next.status = patch.status!;
  if (has("moreInformation")) next.moreInformation = patch.moreInformation!;
  if (has("participants")) next.participants = toListParticipants(patch.participants);
  if (has("chapters")) next.chapters = patch.chapters!;
  if (has("summaryData")) next.summaryData = patch.summaryData!;
  if (has("lastStatusTrackingKey")) next.lastStatusTrackingKey = patch.lastStatusTrackingKey!;
  return next;
}

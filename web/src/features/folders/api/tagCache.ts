// Corrections of the single-recording entries after a tag change, so that an open recording shows
// the change at once; the recording lists are fetched again by invalidation instead.
import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../../lib/api/keys";
import type { Recording, Tag } from "../../library";

/** The answer of setting a recording's tags: its new state, only the members the answer carried. */
export interface RecordingTagsAnswer {
  data?: Partial<Recording>;
}

type Entry = Recording | null | undefined;

function updateEntries(client: QueryClient, change: (recording: Recording) => Recording): void {
  client.setQueriesData<Entry>({ queryKey: queryKeys.recordingEntries() }, (entry) =>
    entry ? change(entry) : entry,
  );
}

/** Every open recording that carries the tag shows its new name and colour. */
export function renameTagInRecordings(client: QueryClient, tag: Tag): void {
  updateEntries(client, (recording) => {
    if (!recording.tags?.some((t) => t.id === tag.id)) return recording;
    return {
      ...recording,
      tags: recording.tags.map((t) => (t.id === tag.id ? { ...tag } : t)),
    };
  });
}

/** A deleted tag leaves every open recording. */
export function removeTagFromRecordings(client: QueryClient, tagId: string): void {
  updateEntries(client, (recording) => {
    if (!recording.tags?.some((t) => t.id === tagId)) return recording;
    return { ...recording, tags: recording.tags.filter((t) => t.id !== tagId) };
  });
}

/**
 * The recording whose tags were set takes the members of the answer's `data`, keeping its own
 * tags when the answer has none; other recordings and an answer without `data` change nothing.
 */
export function mergeRecordingTagsAnswer(
  client: QueryClient,
  recordingId: string | number,
  answer: RecordingTagsAnswer,
): void {
  const data = answer.data;
  if (!data) return;
  updateEntries(client, (recording) => {
    if (recording.id === undefined || String(recording.id) !== String(recordingId)) {
      return recording;
    }
    const merged: Recording = { ...recording, ...data };
    if (data.tags === undefined && recording.tags !== undefined) merged.tags = recording.tags;
    return merged;
  });
}

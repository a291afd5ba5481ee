// The complete list of a recording's tags, set at once.
import { useMutation, useQueryClient } from "@tanstack/react-query";
import { apiPut } from "../../../lib/api/client";
import { envelopeData, isRecord } from "../../../lib/api/decode";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { decodeRecording, type Recording } from "../../library";
import { expectOk } from "./answers";
import { mergeRecordingTagsAnswer, type RecordingTagsAnswer } from "./tagCache";
import { useMutationToasts } from "./toasts";

export function decodeRecordingTagsAnswer(body: unknown): RecordingTagsAnswer {
  const raw = envelopeData(body);
  const decoded = decodeRecording(raw);
  if (!isRecord(raw) || !decoded) return {};
  // The decoder gives empty lists for missing members; a partial answer must not blank them.
  const data: Partial<Recording> = {};
  for (const [name, value] of Object.entries(decoded)) {
    if (name in raw) Object.assign(data, { [name]: value });
  }
  return { data };
}

export interface RecordingTagsInput {
  recordingId: string;
  /** The complete new list of the recording's tag ids. */
  tagIds: string[];
}

export interface AddRecordingTagInput extends RecordingTagsInput {
  /** The ids before the change; absent counts as none. */
  currentTagIds?: string[];
}

export async function putRecordingTags({
  recordingId,
  tagIds,
}: RecordingTagsInput): Promise<RecordingTagsAnswer> {
  const response = await expectOk(
    apiPut(summaryUrl(`/recordings/${encodeURIComponent(recordingId)}/tags`), { tagIds }),
    "Failed to update recording tags",
  );
  return decodeRecordingTagsAnswer(await response.json());
}

export function useRecordingTags() {
  const queryClient = useQueryClient();
  const toasts = useMutationToasts();
  const afterChange = (recordingId: string, answer: RecordingTagsAnswer) => {
    mergeRecordingTagsAnswer(queryClient, recordingId, answer);
    void queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
  };
  const adding = useMutation({
    mutationFn: (input: AddRecordingTagInput) => putRecordingTags(input),
    onSuccess: (answer, { recordingId, tagIds, currentTagIds = [] }) => {
      if (tagIds.length > currentTagIds.length) {
        toasts.success("toast_tag_added_title", "toast_tag_added_description");
      } else {
        toasts.success("toast_tag_changed_title", "toast_tag_changed_description");
      }
      afterChange(recordingId, answer);
    },
    onError: (error) => toasts.failure("toast_tag_add_failed_title", error),
  });
  const removing = useMutation({
    mutationFn: putRecordingTags,
    onSuccess: (answer, { recordingId }) => {
      toasts.success("toast_tag_removed_title", "toast_tag_removed_description");
      afterChange(recordingId, answer);
    },
    onError: (error) => toasts.failure("toast_tag_remove_failed_title", error),
  });
  return {
    addTag: adding.mutateAsync,
    removeTag: removing.mutateAsync,
    isAdding: adding.isPending,
    isRemoving: removing.isPending,
    addError: adding.error,
    removeError: removing.error,
  };
}

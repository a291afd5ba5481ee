// Saves the participant list of a recording.
import { useMutation, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { useToast } from "../../../components/ui/toast";
import { translate } from "../../../i18n";
import { apiPut, readErrorBody } from "../../../lib/api/client";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { decodePublicRecording, type Recording } from "../../library";

export interface UpdateParticipantsInput {
  recordingId: string | number;
  recordingKey: string;
  participants: string[];
}

/** Sends the names that are not blank; answers the saved recording (null when there is none). */
export async function putParticipants(
  id: string | number,
  participants: string[],
): Promise<Recording | null> {
  const body = { participants: participants.filter((name) => name.trim() !== "") };
  const response = await apiPut(summaryUrl(`/recordings/${encodeURIComponent(id)}`), body);
  if (!response.ok) {
    const { message } = await readErrorBody(response);
    throw new Error(
      typeof message === "string" && message
        ? message
        : translate("toast_participants_update_failed_fallback"),
    );
  }
  let answer: unknown;
  try {
    answer = await response.json();
  } catch {
    return null;
  }
  return decodePublicRecording(answer);
}

export function useUpdateParticipants() {
  const queryClient = useQueryClient();
  const { addToast } = useToast();
  const mutation = useMutation({
    mutationFn: ({ recordingId, participants }: UpdateParticipantsInput) =>
      putParticipants(recordingId, participants),
    onSuccess: (_answer, { recordingKey }) => {
      addToast({
        type: "success",
        title: translate("toast_participants_updated_title"),
        description: translate("toast_participants_updated_description"),
      });
      void queryClient.invalidateQueries({ queryKey: queryKeys.recording(recordingKey) });
      void queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
    },
    onError: (error) => {
      console.error("Error updating participants:", error);
      addToast({
        type: "error",
        title: translate("toast_participants_update_failed_title"),
        description: error.message || translate("toast_participants_update_failed_fallback"),
      });
    },
  });
  const { mutateAsync } = mutation;
  const updateParticipants = useCallback(
    (input: UpdateParticipantsInput) => mutateAsync(input),
    [mutateAsync],
  );
  return { updateParticipants, isUpdating: mutation.isPending };
}

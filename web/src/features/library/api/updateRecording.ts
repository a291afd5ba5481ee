// Saves changed members of a recording, as the detail screens edit them.
import { useMutation, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { useToast } from "../../../components/ui/toast";
import { translate } from "../../../i18n";
import { apiPut, readErrorBody } from "../../../lib/api/client";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";

/** The parsed answer; a body that is not JSON answers null. */
export async function putRecording(id: string | number, data: object): Promise<unknown> {
  const response = await apiPut(summaryUrl(`/recordings/${encodeURIComponent(id)}`), data);
  if (!response.ok) {
    const { message } = await readErrorBody(response);
    throw new Error(
      typeof message === "string" && message
        ? message
        : translate("toast_recording_update_failed_fallback"),
    );
  }
  try {
    return (await response.json()) as unknown;
  } catch {
    return null;
  }
}

export interface UpdateRecordingInput {
  recordingId: string | number;
  recordingKey: string;
  data: object;
}

/** The update with its toasts; on success the recording and every list are fetched again. */
export function useUpdateRecording() {
  const queryClient = useQueryClient();
  const { addToast } = useToast();
  const mutation = useMutation({
    mutationFn: ({ recordingId, data }: UpdateRecordingInput) => putRecording(recordingId, data),
    onSuccess: (_answer, { recordingKey }) => {
      addToast({
        type: "success",
        title: translate("toast_recording_update_success_title"),
        description: translate("toast_recording_update_success_description"),
      });
      // Not awaited: the editor need not wait for every list on screen to come back.
      void queryClient.invalidateQueries({ queryKey: queryKeys.recording(recordingKey) });
      void queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
    },
    onError: (error) => {
      console.error("Error updating recording:", error);
      addToast({
        type: "error",
        title: translate("toast_recording_update_failed_title"),
        description: error.message || translate("toast_recording_update_failed_fallback"),
      });
    },
  });
  const { mutateAsync } = mutation;
  const updateRecording = useCallback(
    (input: UpdateRecordingInput) => mutateAsync(input),
    [mutateAsync],
  );
  return { updateRecording, isUpdating: mutation.isPending, error: mutation.error };
}

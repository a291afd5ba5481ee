// Deletes a recording; the outcome is told by a toast and a truth value, never by a rejection.
import { useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { useToast } from "../../../components/ui/toast";
import { translate } from "../../../i18n";
import { apiDelete, readErrorBody } from "../../../lib/api/client";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";

export async function sendDeleteRecording(id: string | number): Promise<void> {
  const response = await apiDelete(summaryUrl(`/recordings/${encodeURIComponent(id)}`));
  if (!response.ok) {
    const { message } = await readErrorBody(response);
    throw new Error(
      typeof message === "string" && message
        ? message
        : translate("toast_recording_delete_failed_fallback"),
    );
  }
}

export function useDeleteRecording() {
  const queryClient = useQueryClient();
  const { addToast } = useToast();
  const deleteRecording = useCallback(
    async (id: string | number): Promise<boolean> => {
      try {
        await sendDeleteRecording(id);
      } catch (error) {
        console.error("Delete recording error:", error);
        addToast({
          type: "error",
          title: translate("toast_recording_delete_failed_title"),
          description:
            (error instanceof Error && error.message) ||
            translate("toast_recording_delete_failed_fallback"),
        });
        return false;
      }
      addToast({
        type: "success",
        title: translate("toast_recording_deleted_title"),
        description: translate("toast_recording_deleted_description"),
      });
      void queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
      return true;
    },
    [addToast, queryClient],
  );
  return { deleteRecording };
}

// A new summarisation of a recording whose summary failed.
import { useMutation, useQueryClient } from "@tanstack/react-query";
import { useToastActions } from "../../../components/ui/toast";
import { translate } from "../../../i18n";
import { apiPost, readErrorBody } from "../../../lib/api/client";
import { isRecord, readFlag, readText } from "../../../lib/api/decode";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { errorText } from "../../../lib/errorText";

export interface RetryAnswer {
  success: boolean;
  message?: string;
}

/** An accepted retry succeeded unless its answer says otherwise; a body not JSON says nothing. */
export function decodeRetryAnswer(body: unknown): RetryAnswer {
  if (!isRecord(body)) return { success: true };
  const message = readText(body.message);
  return {
    success: readFlag(body.success) ?? true,
    ...(message !== undefined ? { message } : {}),
  };
}

export async function retryRecording(id: string): Promise<RetryAnswer> {
  const response = await apiPost(summaryUrl(`/recordings/${encodeURIComponent(id)}/retry`));
  if (!response.ok) {
    const body = await readErrorBody(response);
    const text = body.error ?? body.message;
    throw new Error(
      typeof text === "string" && text ? text : `Retry failed (HTTP ${response.status})`,
    );
  }
  let body: unknown;
  try {
    body = await response.json();
  } catch {
    body = undefined;
  }
  return decodeRetryAnswer(body);
}

/**
 * The retry with its toasts. They come with the retry's answer, wherever the user is by then;
 * every list and every single recording is fetched again after, not waited for.
 */
export function useRetryRecording() {
  const queryClient = useQueryClient();
  const toast = useToastActions();
  return useMutation({
    mutationFn: retryRecording,
    onSuccess: () => {
      toast.success(translate("toast_recording_retry_started_title"));
      void queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
      void queryClient.invalidateQueries({ queryKey: queryKeys.recordingEntries() });
    },
    onError: (error) => {
      toast.error(translate("toast_recording_retry_failed_title"), {
        description: errorText(error, translate("toast_recording_retry_failed_fallback")),
      });
    },
  });
}

// A recording's translation: its clean-up and the request with its per-language cache.
import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useState } from "react";
import { useToast } from "../../../components/ui/toast";
import { translate } from "../../../i18n";
import { queryKeys } from "../../../lib/api/keys";
import { getRecordingTranslation } from "../api/getRecordingTranslation";
import type { TranslationRecord } from "../types";

/**
 * The text of a piece of markup. It is parsed into an inert document, which runs no script and
 * loads nothing, and only its text is kept.
 */
export function stripHtml(text: string): string {
  try {
    const doc = new DOMParser().parseFromString(text, "text/html");
    return doc.body?.textContent ?? doc.documentElement?.textContent ?? "";
  } catch (error) {
    console.error("Error stripping HTML:", error);
    return text;
  }
}

const looksLikeMarkup = (text: string) => {
  const trimmed = text.trim();
  return trimmed.startsWith("<") && trimmed.endsWith(">");
};

/** The translation as the cards read it: the summary texts and a marked-up transcript as text. */
export function normaliseTranslation(record: TranslationRecord): TranslationRecord {
  const out: TranslationRecord = { ...record };
  if (record.summaryContent !== undefined) out.summaryContent = stripHtml(record.summaryContent);
  if (record.actionItemsContent !== undefined) {
    out.actionItemsContent = stripHtml(record.actionItemsContent);
  }
  const { transcription } = record;
  if (transcription !== undefined && looksLikeMarkup(transcription)) {
    out.transcription = stripHtml(transcription);
  }
  return out;
}

export interface TranslateRecordingInput {
  recordingKey: string;
  targetLanguage: string;
}

export function useRecordingTranslation() {
  const queryClient = useQueryClient();
  const { addToast } = useToast();
  const [isTranslating, setIsTranslating] = useState(false);
  const [error, setError] = useState<Error | null>(null);

  const getCachedTranslation = useCallback(
    (key: string, code: string): TranslationRecord | undefined =>
      queryClient.getQueryData<TranslationRecord>(queryKeys.recordingTranslation(key, code)),
    [queryClient],
  );

  const translateRecording = useCallback(
    async ({
      recordingKey,
      targetLanguage,
    }: TranslateRecordingInput): Promise<TranslationRecord | undefined> => {
      const cached = getCachedTranslation(recordingKey, targetLanguage);
      if (cached) return cached;
      setIsTranslating(true);
      setError(null);
      try {
        // Kept for as long as the window runs: choosing the language again sends nothing.
        return await queryClient.fetchQuery({
          queryKey: queryKeys.recordingTranslation(recordingKey, targetLanguage),
          queryFn: async () =>
            normaliseTranslation(await getRecordingTranslation(recordingKey, targetLanguage)),
          staleTime: Infinity,
          gcTime: Infinity,
          retry: false,
        });
      } catch (caught) {
        const failure = caught instanceof Error ? caught : new Error(String(caught));
        console.error("Error translating recording:", failure);
        setError(failure);
        addToast({
          type: "error",
          title: translate("toast_recording_translate_failed_title"),
          description: failure.message || translate("toast_recording_translate_failed_fallback"),
        });
        return undefined;
      } finally {
        setIsTranslating(false);
      }
    },
    [addToast, getCachedTranslation, queryClient],
  );

  return { translateRecording, isTranslating, error, getCachedTranslation };
}

// The translation of a recording into one language, read from the public address.
import { apiFetch, buildPublicHeaders, readErrorBody } from "../../../lib/api/client";
import { compact, envelopeData, isRecord, readText } from "../../../lib/api/decode";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import {
  decodeActionItems,
  decodeChapters,
  decodeStructuredTranscription,
  decodeSummaryData,
} from "../../library";
import type { TranslationRecord } from "../types";

/** The translation's members, those of the recording in the recording's forms. */
export function decodeTranslation(data: unknown): TranslationRecord {
  if (!isRecord(data)) return {};
  return compact({
    summaryContent: readText(data.summaryContent),
    actionItemsContent: readText(data.actionItemsContent),
    transcription: readText(data.transcription),
    structuredTranscription: decodeStructuredTranscription(data.structuredTranscription),
    chapters: decodeChapters(data.chapters),
    description: readText(data.description),
    summaryData: decodeSummaryData(data.summaryData),
    actionItemsData: decodeActionItems(data.actionItemsData),
  });
}

/** The translation of the answer's `data`; a refusal throws with the service's message. */
export async function getRecordingTranslation(
  key: string,
  code: string,
): Promise<TranslationRecord> {
  const path = `/public/recording-translation/${encodeURIComponent(key)}/${encodeURIComponent(code)}`;
  const response = await apiFetch(summaryUrl(path), {
    method: "GET",
    skipAuth: true,
    customHeaders: buildPublicHeaders(),
  });
  if (!response.ok) {
    const { message } = await readErrorBody(response);
    throw new Error(
      typeof message === "string" && message ? message : "Failed to translate recording",
    );
  }
  return decodeTranslation(envelopeData(await response.json()));
}

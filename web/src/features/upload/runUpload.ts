// The two upload flows: send, say how it went, and follow an accepted upload's summary.
import type { QueryClient } from "@tanstack/react-query";
import { dispatchToast } from "../../components/ui/toast";
import { envelopeData, isRecord, readText } from "../../lib/api/decode";
import { queryKeys } from "../../lib/api/keys";
import { queryClient as appQueryClient } from "../../lib/queryClient";
import { uploadMeetingFile } from "./api/uploadMeetingFile";
import { uploadMeetingLink } from "./api/uploadMeetingLink";
import type { UploadKind } from "./uploadErrors";
import { insertUploadPlaceholder, settleUploadPlaceholder } from "./uploadPlaceholder";
import { uploadAcceptedToast, uploadFailureToast, uploadUntrackedToast } from "./uploadToasts";
import {
  watchSummaryCompletion,
  type SummaryStatusUpdate,
  type SummaryWatch,
} from "./watchSummaryCompletion";

export interface UploadFlowOptions {
  /** Percent of the file sent (file uploads only). */
  onUploadProgress?: (percent: number) => void;
  /** The service took the upload and follows it under this tracking key. */
  onUploadAccepted?: (trackingKey: string) => void;
  /** The summary finished with success. */
  onSuccess?: () => void;
  onError?: (error: Error) => void;
  onStatusUpdate?: (status: SummaryStatusUpdate) => void;
  queryClient?: QueryClient;
}

export type UploadOutcome =
  | { status: "accepted"; trackingKey: string; watch: SummaryWatch }
  | { status: "uploaded" }
  | { status: "failed"; error: Error };

const nonEmpty = (value: unknown): string | undefined => readText(value) || undefined;

/** File answers carry it in `data.statusConvert`, link answers in `data`. */
export function readTrackingKey(answer: unknown, kind: UploadKind): string | undefined {
  const data = envelopeData(answer);
  if (!isRecord(data)) return undefined;
  if (kind === "link") return nonEmpty(data.trackingKey);
  return isRecord(data.statusConvert) ? nonEmpty(data.statusConvert.trackingKey) : undefined;
}

async function runUpload(
  kind: UploadKind,
  name: string,
  send: () => Promise<unknown>,
  options: UploadFlowOptions,
): Promise<UploadOutcome> {
  const client = options.queryClient ?? appQueryClient;
  let answer: unknown;
  try {
    answer = await send();
  } catch (caught) {
    const error =
      caught instanceof Error && caught.message
        ? caught
        : new Error("Upload failed", { cause: caught });
    dispatchToast(uploadFailureToast(error, kind));
    options.onError?.(error);
    return { status: "failed", error };
  }
  const trackingKey = readTrackingKey(answer, kind);
  if (trackingKey) insertUploadPlaceholder(trackingKey, name, { queryClient: client });
  void client.invalidateQueries({ queryKey: queryKeys.recordings() });
  if (!trackingKey) {
    dispatchToast(uploadUntrackedToast(kind));
    return { status: "uploaded" };
  }
  options.onUploadAccepted?.(trackingKey);
  dispatchToast(uploadAcceptedToast(kind));
  const watch = watchSummaryCompletion(trackingKey, {
    queryClient: client,
    ...(options.onStatusUpdate ? { onStatusUpdate: options.onStatusUpdate } : {}),
    ...(options.onSuccess ? { onSuccess: options.onSuccess } : {}),
  });
  // A finished summary refetches the lists, whose answer replaces the placeholder; any other
  // end means no recording is coming for it.
  void watch.ended.then((reason) =>
    settleUploadPlaceholder(trackingKey, { queryClient: client, keepShown: reason === "finished" }),
  );
  return { status: "accepted", trackingKey, watch };
}

export function runFileUpload(file: File, options: UploadFlowOptions = {}): Promise<UploadOutcome> {
  return runUpload(
    "file",
    file.name,
    () => uploadMeetingFile(file, options.onUploadProgress),
    options,
  );
}

export function runLinkUpload(
  link: string,
  options: UploadFlowOptions = {},
): Promise<UploadOutcome> {
  const trimmed = link.trim();
  return runUpload("link", trimmed, () => uploadMeetingLink(trimmed), options);
}

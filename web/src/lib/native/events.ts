// The events of the desktop core (and of its deep-link service) that the page listens to, each
// with its payload: `useNativeEvent` takes only these names.
import { isRecord, readOneOf, readText } from "../api/decode";

/** The desktop core's own event for a link of a second start; payload: a list of links. */
export const DEEP_LINK_RECEIVED_EVENT = "deep-link-received";
/** The deep-link service's event for links reaching the running program. */
export const DEEP_LINK_NEW_URL_EVENT = "deep-link://new-url";
/** The summary upload that follows a recording: started, or failed. */
export const SUMMARIZE_STATUS_EVENT = "summarize-status";
/** The storage upload that follows a recording, when it failed for good (after its retries). */
export const STORAGE_UPLOAD_STATUS_EVENT = "storage-upload-status";
/** The core's screen recording whose FFmpeg ended by itself (killed, crashed, disk full). */
export const SCREEN_RECORDING_ENDED_EVENT = "screen-recording-ended";

/** A video download to a file chosen in the save dialog, as its bytes reach the disk. */
export const VIDEO_DOWNLOAD_PROGRESS_EVENT = "video-download-progress";

/** The updater's download and install, as the bytes arrive. */
export const UPDATER_PROGRESS_EVENT = "updater://progress";

/** A capture device of the running audio recording changed, went away or came back. */
export const AUDIO_RECORDING_WARNING_EVENT = "audio-recording-warning";

/** What the summary service answered when it took the recording. */
export interface SummaryStartData {
  statusConvert?: { isConverting?: boolean; trackingKey?: string };
}

export type SummarizeStatusPayload =
  | { status: "SUMMARIZING"; data?: SummaryStartData }
  | { status: "FAILED"; error?: string; filePath?: string }
  | { status: string; data?: SummaryStartData; error?: string; filePath?: string };

export interface StorageUploadStatusPayload {
  status: "failed";
  /** The recording's path on this computer, where it stays. */
  fileName: string;
  error: string;
}

/** The take, kept up to the moment its FFmpeg ended, and what happened in the core's words. */
export interface CoreRecordingEnded {
  path: string;
  message: string;
}

export interface VideoDownloadProgress {
  /** The path as the page handed it to `download_video_to_path`. */
  filePath: string;
  receivedBytes: number;
  /** Null when the server announced no length. */
  totalBytes: number | null;
}

/** `contentLength` is null when the server announced no length. */
export type UpdaterProgress =
  | { event: "Started"; data: { contentLength: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished"; data?: undefined };

const AUDIO_WARNING_KINDS = ["device-changed", "device-lost", "device-back"] as const;
export type AudioWarningKind = (typeof AUDIO_WARNING_KINDS)[number];
/** In the order the card lists them. */
export const AUDIO_WARNING_STREAMS = ["microphone", "system"] as const;
export type AudioWarningStream = (typeof AUDIO_WARNING_STREAMS)[number];

export interface AudioRecordingWarning {
  kind: AudioWarningKind;
  stream: AudioWarningStream;
  /** The device's name as people see it; null when there is none. */
  device: string | null;
}

/**
 * The warning the payload holds, or null when its kind or stream is none the page knows: a
 * warning it cannot word is not shown. A name that is no text counts as no name.
 */
export function decodeAudioRecordingWarning(payload: unknown): AudioRecordingWarning | null {
  if (!isRecord(payload)) return null;
  const kind = readOneOf(AUDIO_WARNING_KINDS, payload.kind);
  const stream = readOneOf(AUDIO_WARNING_STREAMS, payload.stream);
  if (!kind || !stream) return null;
  const device = readText(payload.device)?.trim() || null;
  return { kind, stream, device };
}

export interface Events {
  [DEEP_LINK_RECEIVED_EVENT]: unknown;
  [DEEP_LINK_NEW_URL_EVENT]: unknown;
  [SUMMARIZE_STATUS_EVENT]: SummarizeStatusPayload;
  [STORAGE_UPLOAD_STATUS_EVENT]: StorageUploadStatusPayload;
  [SCREEN_RECORDING_ENDED_EVENT]: CoreRecordingEnded;
  [VIDEO_DOWNLOAD_PROGRESS_EVENT]: VideoDownloadProgress;
  [UPDATER_PROGRESS_EVENT]: UpdaterProgress;
  /** Read through `decodeAudioRecordingWarning`. */
  [AUDIO_RECORDING_WARNING_EVENT]: unknown;
}

export type EventName = keyof Events;

// Turns every failed upload into a titled message with a suggestion: the service's error codes
// first, then words in the error text. Time-outs are told by the error itself, never by its
// words: "HTTP 504: Gateway Timeout" is a server failure, not a sign that the file arrived.
import { translate, type TranslationKey } from "../../i18n";
import { isRequestTimeout } from "../../lib/api/client";
import { uploadFormatsText } from "./uploadFiles";

export type UploadKind = "file" | "link";

export type UploadErrorType =
  | "file_not_found"
  | "folder_not_found"
  | "recording_error"
  | "recording_not_found"
  | "recording_access_denied"
  | "tracking_key_not_found"
  | "file_required"
  | "file_format"
  | "file_size"
  | "invalid_drive_link"
  | "unsupported_language"
  | "user_data_error"
  | "timeout"
  | "outcome_unknown"
  | "network"
  | "authentication"
  | "file_corrupted"
  | "rate_limit"
  | "server_error"
  | "invalid_url"
  | "unknown";

export interface UploadErrorInfo {
  type: UploadErrorType;
  title: string;
  message: string;
  suggestion: string;
  /** Present when the failure was matched by the service's code. */
  errorCode?: string;
  /** The error message that was classified. */
  technicalDetails: string;
}

/** A failed upload as the flows throw it. */
export type UploadFailure = Error & { uploadErrorInfo: UploadErrorInfo };

type KindTexts = TranslationKey | Readonly<Record<UploadKind, TranslationKey>>;

export interface UploadErrorEntry {
  type: UploadErrorType;
  title: TranslationKey;
  message: KindTexts;
  suggestion: KindTexts;
}

/**
 * The upload's time-out (30 minutes). `bodySent` tells whether the whole request had gone out:
 * only then may the service hold the upload.
 */
export class UploadTimeoutError extends Error {
  override readonly name = "UploadTimeoutError";
  readonly bodySent: boolean;
  constructor(bodySent: boolean) {
    super("The request timed out");
    this.bodySent = bodySent;
  }
}

/** The service's error codes. */
export const uploadErrorTable: Readonly<Record<string, UploadErrorEntry>> = {
  FILE001: {
    type: "file_not_found",
    title: "upload_error_file_not_found_title",
    message: "upload_error_file_not_found_message",
    suggestion: "upload_error_file_not_found_suggestion",
  },
  FOLDER001: {
    type: "folder_not_found",
    title: "upload_error_folder_not_found_title",
    message: "upload_error_folder_not_found_message",
    suggestion: "upload_error_folder_not_found_suggestion",
  },
  REC001: {
    type: "recording_error",
    title: "upload_error_recording_error_title",
    message: "upload_error_recording_error_message",
    suggestion: "upload_error_recording_error_suggestion",
  },
  REC002: {
    type: "recording_not_found",
    title: "upload_error_recording_not_found_title",
    message: "upload_error_recording_not_found_message",
    suggestion: "upload_error_recording_not_found_suggestion",
  },
  REC003: {
    type: "recording_access_denied",
    title: "upload_error_recording_access_denied_title",
    message: "upload_error_recording_access_denied_message",
    suggestion: "upload_error_recording_access_denied_suggestion",
  },
  STT001: {
    type: "tracking_key_not_found",
    title: "upload_error_tracking_key_not_found_title",
    message: "upload_error_tracking_key_not_found_message",
    suggestion: "upload_error_tracking_key_not_found_suggestion",
  },
  SUM001: {
    type: "file_required",
    title: "upload_error_file_required_title",
    message: "upload_error_file_required_message",
    suggestion: "upload_error_file_required_suggestion",
  },
  SUM002: {
    type: "file_format",
    title: "upload_error_file_format_title",
    message: "upload_error_file_format_message",
    suggestion: "upload_error_file_format_suggestion",
  },
  SUM003: {
    type: "file_size",
    title: "upload_error_file_size_title",
    message: "upload_error_file_size_message",
    suggestion: "upload_error_file_size_suggestion",
  },
  SUM004: {
    type: "invalid_drive_link",
    title: "upload_error_invalid_drive_link_title",
    message: "upload_error_invalid_drive_link_message",
    suggestion: {
      link: "upload_error_invalid_drive_link_suggestion_link",
      file: "upload_error_invalid_drive_link_suggestion_file",
    },
  },
  TRANS001: {
    type: "unsupported_language",
    title: "upload_error_unsupported_language_title",
    message: "upload_error_unsupported_language_message",
    suggestion: "upload_error_unsupported_language_suggestion",
  },
  USRDATA001: {
    type: "user_data_error",
    title: "upload_error_user_data_error_title",
    message: "upload_error_user_data_error_message",
    suggestion: "upload_error_user_data_error_suggestion",
  },
};

export interface UploadErrorPattern extends UploadErrorEntry {
  /** Any of them, as a substring of the message in any letter case. */
  words: readonly string[];
  /** Tried for link uploads only. */
  linkOnly?: boolean;
}

/** Tried in this order when no code matched. */
export const uploadErrorPatterns: readonly UploadErrorPattern[] = [
  {
    type: "network",
    words: [
      "failed to fetch",
      "networkerror",
      "network error",
      "load failed",
      "connection",
      "dns",
      "refused",
      "enotfound",
      "econnrefused",
    ],
    title: "upload_failure_network_title",
    message: "upload_failure_network_message",
    suggestion: "upload_failure_network_suggestion",
  },
  {
    type: "authentication",
    words: [
      "unauthorized",
      "401",
      "authentication",
      "token",
      "session expired",
      "forbidden",
      "403",
    ],
    title: "upload_failure_authentication_title",
    message: "upload_failure_authentication_message",
    suggestion: "upload_failure_authentication_suggestion",
  },
  {
    type: "file_size",
    words: [
      "413",
      "payload too large",
      "file too large",
      "request entity too large",
      "file size limit",
    ],
    title: "upload_failure_file_size_title",
    message: "upload_failure_file_size_message",
    suggestion: "upload_failure_file_size_suggestion",
  },
  {
    type: "file_format",
    words: [
      "415",
      "unsupported media type",
      "invalid file format",
      "file format not supported",
      "content type",
    ],
    title: "upload_failure_file_format_title",
    message: "upload_failure_file_format_message",
    suggestion: "upload_failure_file_format_suggestion",
  },
  {
    type: "file_corrupted",
    words: ["file is empty", "file too small", "corrupted", "invalid file", "cannot read file"],
    title: "upload_failure_file_corrupted_title",
    message: "upload_failure_file_corrupted_message",
    suggestion: "upload_failure_file_corrupted_suggestion",
  },
  {
    type: "rate_limit",
    words: ["429", "too many requests", "rate limit", "quota exceeded"],
    title: "upload_failure_rate_limit_title",
    message: "upload_failure_rate_limit_message",
    suggestion: "upload_failure_rate_limit_suggestion",
  },
  {
    type: "server_error",
    words: [
      "500",
      "502",
      "503",
      "504",
      "internal server error",
      "bad gateway",
      "service unavailable",
      "gateway timeout",
    ],
    title: "upload_failure_server_error_title",
    message: "upload_failure_server_error_message",
    suggestion: "upload_failure_server_error_suggestion",
  },
  {
    type: "invalid_url",
    linkOnly: true,
    words: ["invalid url", "url not found", "404", "cannot access url", "url is not accessible"],
    title: "upload_failure_invalid_url_title",
    message: "upload_failure_invalid_url_message",
    suggestion: "upload_failure_invalid_url_suggestion",
  },
  {
    type: "unknown",
    words: ["400", "bad request", "invalid request"],
    title: "upload_failure_invalid_request_title",
    message: "upload_failure_invalid_request_message",
    suggestion: "upload_failure_invalid_request_suggestion",
  },
];

const genericFailure: UploadErrorEntry = {
  type: "unknown",
  title: "upload_failure_generic_title",
  message: {
    file: "upload_failure_generic_message_file",
    link: "upload_failure_generic_message_link",
  },
  suggestion: "upload_failure_generic_suggestion",
};

const timeoutFailure: UploadErrorEntry = {
  type: "timeout",
  title: "upload_failure_timeout_title",
  message: "upload_failure_timeout_message",
  suggestion: "upload_failure_timeout_suggestion",
};

const outcomeUnknown: UploadErrorEntry = {
  type: "outcome_unknown",
  title: "upload_failure_outcome_unknown_title",
  message: "upload_failure_outcome_unknown_message",
  suggestion: "upload_failure_outcome_unknown_suggestion",
};

const SERVICE_CODE = /\b[A-Z]{3,}[0-9]{3}\b/;
const MAX_UPLOAD_GB = 5;

function detailsOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === "string" ? message : String(error);
}

/** The list between the first "[" and the next "]" of the service's text, if any. */
function acceptedTypes(details: string): string {
  const open = details.indexOf("[");
  const close = open < 0 ? -1 : details.indexOf("]", open + 1);
  const inside = close < 0 ? "" : details.slice(open + 1, close).trim();
  return inside || uploadFormatsText;
}

const kindText = (texts: KindTexts, kind: UploadKind): TranslationKey =>
  typeof texts === "string" ? texts : texts[kind];

function info(
  entry: UploadErrorEntry,
  kind: UploadKind,
  technicalDetails: string,
  errorCode?: string,
): UploadErrorInfo {
  const values = {
    types: acceptedTypes(technicalDetails),
    maxSize: MAX_UPLOAD_GB,
    formats: uploadFormatsText,
  };
  return {
    type: entry.type,
    title: translate(entry.title, values),
    message: translate(kindText(entry.message, kind), values),
    suggestion: translate(kindText(entry.suggestion, kind), values),
    ...(errorCode !== undefined ? { errorCode } : {}),
    technicalDetails,
  };
}

const tableEntry = (code: string | undefined): UploadErrorEntry | undefined =>
  code !== undefined && Object.hasOwn(uploadErrorTable, code) ? uploadErrorTable[code] : undefined;

export function classifyUploadError(
  error: unknown,
  kind: UploadKind,
  serviceCode?: string,
): UploadErrorInfo {
  const details = detailsOf(error);
  const byCode = tableEntry(serviceCode);
  if (byCode && serviceCode) return info(byCode, kind, details, serviceCode);
  const codeInText = SERVICE_CODE.exec(details)?.[0];
  const byText = tableEntry(codeInText);
  if (byText && codeInText) return info(byText, kind, details, codeInText);

  // Only a request that had gone out whole may have reached the service.
  if (error instanceof UploadTimeoutError) {
    return info(error.bodySent ? outcomeUnknown : timeoutFailure, kind, details);
  }
  if (isRequestTimeout(error)) return info(timeoutFailure, kind, details);

  const lower = details.toLowerCase();
  const pattern = uploadErrorPatterns.find(
    (p) => (!p.linkOnly || kind === "link") && p.words.some((word) => lower.includes(word)),
  );
  return info(pattern ?? genericFailure, kind, details);
}

export function uploadErrorInfoOf(error: unknown): UploadErrorInfo | undefined {
  const found = (error as { uploadErrorInfo?: unknown } | null)?.uploadErrorInfo;
  return typeof found === "object" && found !== null ? (found as UploadErrorInfo) : undefined;
}

/** Logs the failure and gives it its classification, for the flow to throw. */
export function asUploadFailure(
  error: unknown,
  kind: UploadKind,
  serviceCode?: string,
): UploadFailure {
  console.error(kind === "file" ? "Error uploading file:" : "Error uploading link:", error);
  const failure =
    error instanceof Error && error.message
      ? error
      : new Error(detailsOf(error) || "Upload failed", { cause: error });
  return Object.assign(failure, { uploadErrorInfo: classifyUploadError(error, kind, serviceCode) });
}

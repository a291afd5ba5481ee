// What the upload screen uses of the upload area.
export { uploadMeetingFile, UPLOAD_TIMEOUT_MS } from "./api/uploadMeetingFile";
export { uploadMeetingLink } from "./api/uploadMeetingLink";
export {
  readTrackingKey,
  runFileUpload,
  runLinkUpload,
  type UploadFlowOptions,
  type UploadOutcome,
} from "./runUpload";
export {
  isSupportedUploadFile,
  minUploadBytes,
  supportedUploadExtensions,
  uploadFormatsText,
} from "./uploadFiles";
export {
  parseUploadErrorBody,
  readUploadErrorBody,
  UploadHttpError,
  type UploadErrorBody,
} from "./uploadErrorBody";
export {
  classifyUploadError,
  uploadErrorInfoOf,
  uploadErrorPatterns,
  uploadErrorTable,
  UploadTimeoutError,
  type UploadErrorEntry,
  type UploadErrorInfo,
  type UploadErrorPattern,
  type UploadErrorType,
  type UploadFailure,
  type UploadKind,
} from "./uploadErrors";
export { uploadFailureToast } from "./uploadToasts";
export { UploadPage } from "./UploadPage";
export {
  applyUploadPlaceholders,
  insertUploadPlaceholder,
  isPlaceholderPage,
  settleUploadPlaceholder,
  uploadPlaceholderItem,
  type PlaceholderOptions,
  type PlaceholderPass,
} from "./uploadPlaceholder";
export {
  NavigationProtectionDialog,
  useUploadNavigationProtection,
} from "./useUploadNavigationProtection";
export {
  SUMMARY_POLL_MS,
  SUMMARY_WATCH_CAP_MS,
  watchSummaryCompletion,
  type SummaryStatusUpdate,
  type SummaryWatch,
  type SummaryWatchEnd,
  type SummaryWatchOptions,
} from "./watchSummaryCompletion";

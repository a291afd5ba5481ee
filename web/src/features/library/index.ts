// What other features use of the recordings library.
export {
  decodePublicRecording,
  getPublicRecording,
  useRecordingByKey,
} from "./api/getPublicRecording";
export { listAllRecordings, useAllRecordings } from "./api/listAllRecordings";
export { listRecordings, useRecordings } from "./api/listRecordings";
export { listSharedRecordings, useSharedRecordings } from "./api/listSharedRecordings";
export { decodeRecordingPage, RECORDINGS_CACHE_MS, type RecordingPage } from "./api/recordingPage";
export {
  decodeRecording,
  decodeTag,
  type ActionItem,
  type Chapter,
  type FolderMembership,
  type Recording,
  type StructuredTranscription,
  type SummaryData,
  type Tag,
  type TranscriptSegment,
  type Transcription,
} from "./api/recordingRecord";
export {
  decodeRetryAnswer,
  retryRecording,
  useRetryRecording,
  type RetryAnswer,
} from "./api/retryRecording";

// What other features use of the recordings library.
export {
  decodePublicRecording,
  getPublicRecording,
  useRecordingByKey,
} from "./api/getPublicRecording";
export { listAllRecordings } from "./api/listAllRecordings";
export { listRecordings } from "./api/listRecordings";
export { listSharedRecordings } from "./api/listSharedRecordings";
export {
  RECORDING_TABS,
  recordingTabQuery,
  usePrefetchRecordingTabs,
  useRecordingsList,
  useRecordingTabTotals,
  type RecordingsListInput,
  type RecordingTabTotals,
  type TabTotalsInput,
} from "./api/recordingLists";
export {
  decodeRecordingPage,
  RECORDINGS_CACHE_MS,
  type RecordingListPage,
  type RecordingPage,
} from "./api/recordingPage";
export {
  decodeActionItems,
  decodeChapters,
  decodeRecording,
  decodeStructuredTranscription,
  decodeSummaryData,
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
export { putRecording, useUpdateRecording, type UpdateRecordingInput } from "./api/updateRecording";
export {
  FALLBACK_PARTICIPANT_HEX,
  PARTICIPANT_PALETTE,
  participantColorHex,
  participantColorKey,
  toListParticipants,
  type ListParticipant,
  type ParticipantColorKey,
} from "./participants";
export {
  PATCHED_FIELDS,
  patchRecordingListItem,
  recordingTitle,
  toRecordingListItem,
  type RecordingListItem,
  type RecordingPatch,
} from "./recordingListItem";
export {
  RECORDING_SORTS,
  recordingListParams,
  recordingSortParams,
  type RecordingListInput,
  type RecordingSort,
} from "./recordingSort";
export {
  isRecordingFailed,
  isRecordingInProgress,
  normalizeRecordingStatus,
  type RecordingState,
} from "./recordingStatus";
export {
  AUTO_PAGE_SIZE_OPTIONS,
  autoPageSize,
  useAutoPageSize,
  type AutoPageSizeOptions,
} from "./useAutoPageSize";
export {
  MAX_POLLED_RECORDINGS,
  POLL_INTERVAL_MS,
  selectPolledRecordings,
  useInProgressRecordingPolling,
} from "./useInProgressRecordingPolling";
export {
  patchRecordingInLists,
  patchRecordingPage,
  usePatchRecordingInLists,
  type PatchRecordingInLists,
  type RecordingId,
} from "./usePatchRecordingInLists";

// What the rest of the interface uses of the recording detail screen.
export {
  EditModeContext,
  useEditMode,
  type EditModeValue,
  type ReportOptions,
} from "./state/editModeContext";
export { EditModeProvider } from "./state/EditModeProvider";
export {
  completeNestedEdits,
  mergeEditState,
  pickChangedEdits,
  prepareEditPayload,
  presentSections,
  sameContent,
} from "./state/editState";
export {
  readDeletedSections,
  toggleDeletedSection,
  writeDeletedSections,
} from "./state/hiddenSections";
export {
  deriveSectionContent,
  normaliseChapters,
  pickChapterSource,
  translatedBlock,
  type ChapterSource,
} from "./state/sectionContent";
export {
  normaliseTranslation,
  stripHtml,
  useRecordingTranslation,
  type TranslateRecordingInput,
} from "./state/translation";
export { useDeleteRecordingDialog } from "./state/useDeleteRecordingDialog";
export { useDeleteRecording } from "./api/deleteRecording";
export { getRecordingTranslation } from "./api/getRecordingTranslation";
export { useUpdateParticipants, type UpdateParticipantsInput } from "./api/updateParticipants";
export {
  DELETED_SECTION_IDS,
  type ActionItem,
  type Chapter,
  type ChaptersContent,
  type ConclusionsContent,
  type DeletedSectionId,
  type EditRecordingData,
  type LanguageOption,
  type Recording,
  type SectionContent,
  type StructuredTranscription,
  type SummaryContent,
  type SummaryData,
  type TranscriptSegment,
  type TranslationRecord,
} from "./types";
export { RecordingDetailPage, recordingAgeMinutes } from "./components/RecordingDetailPage";
export { SECTION_CARDS, SECTION_IDS, type SectionCardId } from "./components/sectionLayout";
export { ActionItems } from "./components/cards/ActionItems";
export { ChaptersSection } from "./components/cards/ChaptersSection";
export { Conclusions } from "./components/cards/Conclusions";
export { SectionCard, type SectionCardProps } from "./components/cards/SectionCard";
export { SectionIconButton, type SectionIconTone } from "./components/cards/SectionIconButton";
export { SummarySection } from "./components/cards/SummarySection";
export { TranscriptView } from "./components/cards/TranscriptView";
export { VideoSection } from "./components/cards/VideoSection";

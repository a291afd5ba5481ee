// The dashboard's parts, which the dashboard page composes.
export { CreateFolderDialog, FOLDER_NAME_MAX } from "./CreateFolderDialog";
export { DashboardEmptyState, DashboardNoMatch } from "./DashboardEmptyState";
export { DashboardHeader, type DashboardLayout } from "./DashboardHeader";
export { DeleteFolderDialog } from "./DeleteFolderDialog";
export { groupByFolder, type FolderGroup } from "./folderGroups";
export { FolderGroupRow, FolderLayout, FolderRecordingRow } from "./FolderLayout";
export { FOLDER_PICKER_PAGE_SIZE, FolderPickerDialog } from "./FolderPickerDialog";
export { DEFAULT_PAGE_SIZE_OPTIONS, PaginationBar, type PaginationBarProps } from "./PaginationBar";
export { arrangeParticipants, participantChipLabel } from "./participantChips";
export { ParticipantChips } from "./ParticipantChips";
export { RecordingGridCard } from "./RecordingGridCard";
export { LIST_COLUMNS, RecordingListRow } from "./RecordingListRow";
export { RecordingStatusBanner, type RecordingStatusBannerProps } from "./RecordingStatusBanner";
export { keyLengthBucket, useSearchKey, type KeyLengthBucket } from "./search";
export { FOLDER_COLUMNS } from "./FolderLayout";

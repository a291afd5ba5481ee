// What other features use of folders and tags.
export { deleteFileById } from "./api/deleteFileById";
export { deleteFolderById, useDeleteFolder } from "./api/deleteFolderById";
export { deleteTagById } from "./api/deleteTagById";
export { useFileAssignment } from "./api/fileAssignment";
export {
  decodeFolder,
  decodeFolderPage,
  UNCATEGORIZED_FOLDER_ID,
  type Folder,
  type FolderPage,
} from "./api/folderRecord";
export { buildFolderQuery, listFolders, useFolders, type FolderListInput } from "./api/listFolders";
export { decodeTagList, listTags } from "./api/listTags";
export { postFile, type CreateFileInput } from "./api/postFile";
export {
  decodeCreateFolderAnswer,
  postFolder,
  useCreateFolder,
  type CreateFolderAnswer,
  type CreateFolderInput,
} from "./api/postFolder";
export { decodeTagAnswer, postTag, type TagPayload } from "./api/postTag";
export { putFolder, useUpdateFolder, type UpdateFolderInput } from "./api/putFolder";
export {
  decodeRecordingTagsAnswer,
  putRecordingTags,
  useRecordingTags,
  type AddRecordingTagInput,
  type RecordingTagsInput,
} from "./api/putRecordingTags";
export { putTag, renameTagPayload, type UpdateTagInput } from "./api/putTag";
export {
  mergeRecordingTagsAnswer,
  removeTagFromRecordings,
  renameTagInRecordings,
  type RecordingTagsAnswer,
} from "./api/tagCache";
export { useTagList, useTags } from "./api/useTags";
export { isTagNameTaken, tagNameKey } from "./tagNames";
export {
  nextTagColor,
  resolveTagTone,
  tagPalette,
  tagTones,
  type TagPaletteName,
  type TagTone,
} from "./tagPalette";
export { AddTagDialog, type AddTagDialogProps } from "./components/AddTagDialog";
export { DeleteTagDialog, type DeleteTagDialogProps } from "./components/DeleteTagDialog";
export { ADD_FOLDER_LABEL, FolderChip, type FolderChipProps } from "./components/FolderChip";
export {
  RecordingFolderChips,
  type RecordingFolderChipsProps,
} from "./components/RecordingFolderChips";
export { RecordingTagRow, type RecordingTagRowProps } from "./components/RecordingTagRow";
export {
  RenameFolderDialog,
  RenameTagDialog,
  type RenameDialogProps,
} from "./components/RenameDialog";
export { TagChip, type TagChipProps } from "./components/TagChip";
export {
  TagSettingsRow,
  TagsSettingsSection,
  type TagSettingsRowProps,
} from "./components/TagsSettingsSection";

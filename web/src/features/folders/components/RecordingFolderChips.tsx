// A recording's folders as chips: one per membership, or the chip that offers a first folder.
import { useRef } from "react";
import type { RecordingListItem } from "../../library";
import { ADD_FOLDER_LABEL, FolderChip } from "./FolderChip";

export interface RecordingFolderChipsProps {
  recordingItem: RecordingListItem;
  /** Takes the recording out of one folder: gets the membership's id. */
  onRemoveFolderFromRecording: (membershipId: string) => unknown;
  onSelectFolder: (recording: RecordingListItem) => void;
}

export function RecordingFolderChips({
  recordingItem,
  onRemoveFolderFromRecording,
  onSelectFolder,
}: RecordingFolderChipsProps) {
  // One removal at a time per recording: a second one meanwhile is ignored.
  const removing = useRef(false);
  const memberships = recordingItem.file ?? [];

  const remove = async (membershipId: string) => {
    if (removing.current) return;
    removing.current = true;
    try {
      await onRemoveFolderFromRecording(membershipId);
    } catch {
      // The failed removal has shown its toast.
    } finally {
      removing.current = false;
    }
  };

  if (memberships.length === 0) {
    return (
      <FolderChip
        folderName=""
        isUncategorized
        hideRename
        onChangeFolder={() => onSelectFolder(recordingItem)}
      />
    );
  }
  return (
    <>
      {memberships.map((membership) => (
        <FolderChip
          key={membership.id}
          folderId={membership.folder.id}
          folderName={membership.folder.name || ADD_FOLDER_LABEL}
          onChangeFolder={() => onSelectFolder(recordingItem)}
          onDelete={() => void remove(membership.id)}
        />
      ))}
    </>
  );
}

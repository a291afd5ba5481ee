// Where a row shows its folder chips and its tag row. They come from the folders feature.
import type { RecordingListItem } from "../library";

export interface FolderChipsSlotProps {
  item: RecordingListItem;
  onChangeFolder: () => void;
  onRemoveMembership: (membershipId: string) => void;
}

// ORG-SLOT: the folders feature's `RecordingFolderChips` goes here.
export function FolderChipsSlot(_props: FolderChipsSlotProps) {
  return null;
}

// ORG-SLOT: the folders feature's `RecordingTagRow` goes here.
export function TagRowSlot(_props: { item: RecordingListItem }) {
  return null;
}

export interface GroupFolderChipSlotProps {
  /** The folder name in capitals, or undefined for the uncategorised chip. */
  label: string | undefined;
  onChangeFolder: () => void;
}

// ORG-SLOT: the folders feature's `FolderChip` goes here.
export function GroupFolderChipSlot(_props: GroupFolderChipSlotProps) {
  return null;
}

export interface RenameFolderSlotProps {
  open: boolean;
  name: string;
  isSubmitting: boolean;
  onSubmit: (name: string) => void;
  onClose: () => void;
}

// ORG-SLOT: the folders feature's `RenameFolderDialog` goes here.
export function RenameFolderSlot(_props: RenameFolderSlotProps) {
  return null;
}

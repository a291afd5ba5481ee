// One recording in the list layout.
import type { TFunction } from "i18next";
import { memo } from "react";
import { RecordingFolderChips, RecordingTagRow } from "../folders";
import type { RecordingListItem } from "../library";
import { ParticipantChips } from "./ParticipantChips";
import { ItemBanner, showsBanner, useOpenRecording, WhenLabels } from "./rowParts";
import { StopRowClick } from "./StopRowClick";

export interface RecordingRowProps {
  item: RecordingListItem;
  /** The page's translation, shared by its rows. */
  t: TFunction;
  onChangeFolder: (item: RecordingListItem) => void;
  onRemoveMembership: (membershipId: string) => Promise<unknown>;
}

export const LIST_COLUMNS = "grid grid-cols-[8rem_minmax(0,1fr)_12rem_minmax(10rem,16rem)] gap-4";

// Memoised: the page draws again for every tab total that comes in, and an unchanged row (the
// same item from the cache) need not.
export const RecordingListRow = memo(function RecordingListRow({
  item,
  t,
  onChangeFolder,
  onRemoveMembership,
}: RecordingRowProps) {
  const opener = useOpenRecording(item);
  if (showsBanner(item))
    return (
      <div className="flex items-center gap-4 border-b px-4 py-3" data-testid="recording-row">
        <div className="w-32 shrink-0">
          <WhenLabels item={item} />
        </div>
        <ItemBanner item={item} />
      </div>
    );
  return (
    <div
      {...opener}
      data-testid="recording-row"
      className={`${LIST_COLUMNS} cursor-pointer border-b px-4 py-3 hover:bg-neutral-100 dark:hover:bg-neutral-900`}
    >
      <WhenLabels item={item} />
      <div className="min-w-0">
        <div className="truncate font-medium">{item.title}</div>
        {item.description ? (
          <p className="line-clamp-2 text-sm text-neutral-500">{item.description}</p>
        ) : null}
        <StopRowClick>
          <RecordingTagRow recordingItem={item} t={t} />
        </StopRowClick>
      </div>
      <StopRowClick>
        <RecordingFolderChips
          recordingItem={item}
          onSelectFolder={onChangeFolder}
          onRemoveFolderFromRecording={onRemoveMembership}
        />
      </StopRowClick>
      <StopRowClick>
        <ParticipantChips participants={item.participants} />
      </StopRowClick>
    </div>
  );
});

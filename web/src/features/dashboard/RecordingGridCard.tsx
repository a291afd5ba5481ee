// One recording in the grid layout.
import { ArrowUpRight } from "lucide-react";
import { memo } from "react";
import { Button } from "../../components/ui/button";
import { RecordingFolderChips, RecordingTagRow } from "../folders";
import { ParticipantChips } from "./ParticipantChips";
import type { RecordingRowProps } from "./RecordingListRow";
import { ItemBanner, showsBanner, useOpenRecording, WhenLabels } from "./rowParts";
import { StopRowClick } from "./StopRowClick";

// Memoised like the list's rows.
export const RecordingGridCard = memo(function RecordingGridCard({
  item,
  t,
  onChangeFolder,
  onRemoveMembership,
}: RecordingRowProps) {
  const opener = useOpenRecording(item);
  const card = "flex flex-col gap-3 rounded-xl border bg-white p-4 dark:bg-neutral-900";
  if (showsBanner(item))
    return (
      <div className={card} data-testid="recording-card">
        <WhenLabels item={item} />
        <ItemBanner item={item} />
      </div>
    );
  return (
    <div {...opener} data-testid="recording-card" className={`${card} cursor-pointer`}>
      <StopRowClick>
        <RecordingFolderChips
          recordingItem={item}
          onSelectFolder={onChangeFolder}
          onRemoveFolderFromRecording={onRemoveMembership}
        />
      </StopRowClick>
      <StopRowClick>
        <RecordingTagRow recordingItem={item} t={t} />
      </StopRowClick>
      <div className="font-medium">{item.title}</div>
      {item.description ? (
        <p className="line-clamp-2 text-sm text-neutral-500">{item.description}</p>
      ) : null}
      <div className="mt-auto flex items-end justify-between gap-2">
        <StopRowClick>
          <ParticipantChips participants={item.participants} />
        </StopRowClick>
        <div className="flex items-end gap-2">
          <WhenLabels item={item} />
          <Button
            variant="outline"
            size="icon"
            className="rounded-full"
            aria-label={t("dashboard_open_details")}
            onClick={(event) => {
              event.stopPropagation();
              opener.onClick();
            }}
          >
            <ArrowUpRight className="h-4 w-4" aria-hidden />
          </Button>
        </div>
      </div>
    </div>
  );
});

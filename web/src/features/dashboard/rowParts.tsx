// What the rows and cards of every layout share: opening a recording and its status banner.
import type { KeyboardEvent } from "react";
import { useNavigate } from "react-router";
import { recordingPath } from "../../lib/paths";
import { useAuth } from "../auth";
import { normalizeRecordingStatus, type RecordingListItem } from "../library";
import { RecordingStatusBanner } from "./RecordingStatusBanner";

/** The click and key handlers of a row that opens its recording. */
export function useOpenRecording(item: RecordingListItem) {
  const navigate = useNavigate();
  const open = () => {
    if (item.key) void navigate(recordingPath(item.key));
  };
  return {
    role: "link" as const,
    tabIndex: 0,
    onClick: open,
    onKeyDown: (event: KeyboardEvent) => {
      if (event.target === event.currentTarget && event.key === "Enter") open();
    },
  };
}

/** The signed-in user made it: only then may a failed summary be retried from here. */
export function useIsCreator(item: RecordingListItem): boolean {
  const { user } = useAuth();
  if (!user || user.id === undefined || item.createdBy === undefined) return false;
  return String(user.id) === String(item.createdBy);
}

export const showsBanner = (item: RecordingListItem) =>
  normalizeRecordingStatus(item.status) !== "ready";

export function ItemBanner({ item }: { item: RecordingListItem }) {
  const creator = useIsCreator(item);
  return (
    <RecordingStatusBanner
      recordId={String(item.id ?? "")}
      status={item.status}
      // An upload the service has not listed yet has no page to open.
      clickable={item.uploadPending !== true}
      {...(item.key ? { href: recordingPath(item.key) } : {})}
      allowRetryStatusAction={creator}
    />
  );
}

export function WhenLabels({ item }: { item: RecordingListItem }) {
  return (
    <div className="text-sm">
      <div className="font-medium">{item.dateLabel}</div>
      <div className="text-xs text-neutral-500">{item.timeLabel}</div>
    </div>
  );
}

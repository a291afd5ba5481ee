// The folder layout: the current page grouped by folder, each group folding open on its own.
import { ChevronRight, Folder as FolderIcon, MoreVertical } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Menu, MenuContent, MenuItem, MenuTrigger } from "../../components/ui/menu";
import { cn } from "../../lib/cn";
import {
  FolderChip,
  RecordingTagRow,
  RenameFolderDialog,
  UNCATEGORIZED_FOLDER_ID,
  useDeleteFolder,
  useUpdateFolder,
  type Folder,
} from "../folders";
import type { RecordingListItem } from "../library";
import { DeleteFolderDialog } from "./DeleteFolderDialog";
import { groupByFolder } from "./folderGroups";
import { ParticipantChips } from "./ParticipantChips";
import { ItemBanner, showsBanner, useOpenRecording, WhenLabels } from "./rowParts";
import { StopRowClick } from "./StopRowClick";

export const FOLDER_COLUMNS = "grid grid-cols-[8rem_minmax(0,1fr)_minmax(10rem,16rem)] gap-4";

export function FolderLayout({
  items,
  onChangeFolder,
  onRemoveMembership,
}: {
  items: readonly RecordingListItem[];
  onChangeFolder: (item: RecordingListItem) => void;
  onRemoveMembership: (membershipId: string) => Promise<unknown>;
}) {
  const { t } = useTranslation();
  const groups = groupByFolder(items, t("dashboard_folder_uncategorized"));
  const [expanded, setExpanded] = useState<Record<string, boolean>>({});
  // Only groups still on the page keep their state.
  const live = new Set(groups.map((g) => g.folder.id));
  const stale = Object.keys(expanded).filter((id) => !live.has(id));
  if (stale.length > 0)
    setExpanded((prev) => Object.fromEntries(Object.entries(prev).filter(([id]) => live.has(id))));

  return (
    <div data-testid="folder-layout">
      {groups.map((group) => {
        const open = expanded[group.folder.id] ?? false;
        return (
          <div key={group.folder.id} data-testid="folder-group">
            <FolderGroupRow
              folder={group.folder}
              count={group.items.length}
              expanded={open}
              onToggle={() => setExpanded((prev) => ({ ...prev, [group.folder.id]: !open }))}
            />
            {open
              ? group.items.map((item) => (
                  <FolderRecordingRow
                    key={String(item.id)}
                    item={item}
                    folder={group.folder}
                    onChangeFolder={() => onChangeFolder(item)}
                    onRemoveMembership={onRemoveMembership}
                  />
                ))
              : null}
          </div>
        );
      })}
    </div>
  );
}

export function FolderGroupRow({
  folder,
  count,
  expanded,
  onToggle,
}: {
  folder: Folder;
  count: number;
  expanded: boolean;
  onToggle: () => void;
}) {
  const { t } = useTranslation();
  const [renaming, setRenaming] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const { updateFolder, isUpdating } = useUpdateFolder();
  const { deleteFolder, isDeleting } = useDeleteFolder();
  const real = folder.id !== UNCATEGORIZED_FOLDER_ID;

  const rename = (next: string) => {
    const name = next.trim();
    if (!name || name === folder.name) {
      setRenaming(false);
      return;
    }
    return updateFolder({ folderId: folder.id, name }).then(
      () => setRenaming(false),
      () => {}, // the toast says why; the dialog stays open
    );
  };
  const remove = () => {
    deleteFolder(folder.id).then(
      () => setDeleting(false),
      () => {},
    );
  };

  return (
    <div className="flex items-center gap-3 border-b bg-neutral-100 px-4 py-2 dark:bg-neutral-900">
      <Button
        variant="ghost"
        size="icon"
        aria-expanded={expanded}
        aria-label={
          expanded
            ? t("dashboard_folder_collapse", { name: folder.name })
            : t("dashboard_folder_expand", { name: folder.name })
        }
        onClick={onToggle}
      >
        <ChevronRight
          className={cn("h-4 w-4 transition-transform", expanded && "rotate-90")}
          aria-hidden
        />
      </Button>
      <FolderIcon className="h-4 w-4" aria-hidden />
      <span className="font-medium">{folder.name}</span>
      <span className="text-sm text-neutral-500">{t("recording_meeting_count", { count })}</span>
      {real ? (
        <div className="ml-auto">
          <Menu>
            <MenuTrigger asChild>
              <Button
                variant="ghost"
                size="icon"
                aria-label={t("dashboard_folder_actions", { name: folder.name })}
              >
                <MoreVertical className="h-4 w-4" aria-hidden />
              </Button>
            </MenuTrigger>
            <MenuContent>
              <MenuItem onSelect={() => setRenaming(true)}>{t("dashboard_folder_rename")}</MenuItem>
              <MenuItem onSelect={() => setDeleting(true)}>{t("dashboard_folder_delete")}</MenuItem>
            </MenuContent>
          </Menu>
          <RenameFolderDialog
            isOpen={renaming}
            initialName={folder.name}
            isSubmitting={isUpdating}
            onSubmit={rename}
            onClose={() => setRenaming(false)}
          />
          <DeleteFolderDialog
            open={deleting}
            name={folder.name}
            isDeleting={isDeleting}
            onConfirm={remove}
            onClose={() => setDeleting(false)}
          />
        </div>
      ) : null}
    </div>
  );
}

/** The chip's text: the group's name, else the item's own record of that folder, else "Folder". */
function groupChipLabel(item: RecordingListItem, folder: Folder, fallback: string) {
  if (folder.id === UNCATEGORIZED_FOLDER_ID) return "";
  const own = item.file?.find((m) => m.folder.id === folder.id)?.folder.name;
  return (folder.name || own || fallback).toUpperCase();
}

export function FolderRecordingRow({
  item,
  folder,
  onChangeFolder,
  onRemoveMembership,
}: {
  item: RecordingListItem;
  folder: Folder;
  onChangeFolder: () => void;
  onRemoveMembership: (membershipId: string) => Promise<unknown>;
}) {
  const { t } = useTranslation();
  const opener = useOpenRecording(item);
  const membershipId = item.file?.find((m) => m.folder.id === folder.id)?.id;
  if (showsBanner(item))
    return (
      <div
        className="flex items-center gap-4 border-b px-4 py-3"
        data-testid="folder-recording-row"
      >
        <div className="w-32 shrink-0">
          <WhenLabels item={item} />
        </div>
        <ItemBanner item={item} />
      </div>
    );
  return (
    <div
      {...opener}
      data-testid="folder-recording-row"
      className={`${FOLDER_COLUMNS} cursor-pointer border-b px-4 py-3 hover:bg-neutral-100 dark:hover:bg-neutral-900`}
    >
      <WhenLabels item={item} />
      <div className="min-w-0">
        <div className="flex items-center gap-2">
          <span className="truncate font-medium">{item.title}</span>
          <StopRowClick>
            <FolderChip
              folderId={folder.id}
              folderName={groupChipLabel(item, folder, t("dashboard_folder_chip_fallback"))}
              isUncategorized={folder.id === UNCATEGORIZED_FOLDER_ID}
              onChangeFolder={onChangeFolder}
              {...(membershipId ? { onDelete: () => void onRemoveMembership(membershipId) } : {})}
            />
          </StopRowClick>
        </div>
        {item.description ? (
          <p className="line-clamp-2 text-sm text-neutral-500">{item.description}</p>
        ) : null}
        <StopRowClick>
          <RecordingTagRow recordingItem={item} t={t} />
        </StopRowClick>
      </div>
      <StopRowClick>
        <ParticipantChips participants={item.participants} />
      </StopRowClick>
    </div>
  );
}

// One folder of a recording as a chip with its menu, or the chip of a recording in no folder.
import { Ellipsis, Folder } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Chip } from "../../../components/ui/chip";
import { Menu, MenuContent, MenuItem, MenuTrigger } from "../../../components/ui/menu";
import { UNCATEGORIZED_FOLDER_ID } from "../api/folderRecord";
import { useUpdateFolder } from "../api/putFolder";
import { RenameFolderDialog } from "./RenameDialog";
import { keepFromRow } from "./rowEvents";

/** The uncategorised chip's text, which the interface shows in English in every language. */
export const ADD_FOLDER_LABEL = "Add a folder";

/** The colour of the folder icon. */
const FOLDER_ICON_COLOR = "#FFD666";

export interface FolderChipProps {
  folderId?: string | undefined;
  folderName: string;
  isUncategorized?: boolean | undefined;
  hideRename?: boolean | undefined;
  onMenuClick?: (() => void) | undefined;
  onRename?: (() => void) | undefined;
  onChangeFolder?: (() => void) | undefined;
  onDelete?: (() => void) | undefined;
  onFolderRenamed?: (() => void) | undefined;
}

export function FolderChip({
  folderId,
  folderName,
  isUncategorized = false,
  hideRename = false,
  onMenuClick,
  onRename,
  onChangeFolder,
  onDelete,
  onFolderRenamed,
}: FolderChipProps) {
  if (isUncategorized || folderId === UNCATEGORIZED_FOLDER_ID) {
    return (
      <span {...keepFromRow} className="inline-flex max-w-full">
        <button
          type="button"
          data-testid="folder-chip-add"
          className="inline-flex max-w-full cursor-pointer items-center gap-1 rounded-full border border-dashed border-neutral-300 px-2 py-0.5 text-xs font-medium text-neutral-600 hover:bg-neutral-100 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none dark:border-neutral-600 dark:text-neutral-300 dark:hover:bg-neutral-800"
          onClick={() => onChangeFolder?.()}
        >
          <Folder className="h-3 w-3 shrink-0" aria-hidden />
          <span className="truncate">{ADD_FOLDER_LABEL}</span>
        </button>
      </span>
    );
  }
  return (
    <NamedFolderChip
      folderId={folderId}
      folderName={folderName}
      hideRename={hideRename}
      onMenuClick={onMenuClick}
      onRename={onRename}
      onChangeFolder={onChangeFolder}
      onDelete={onDelete}
      onFolderRenamed={onFolderRenamed}
    />
  );
}

function NamedFolderChip({
  folderId,
  folderName,
  hideRename,
  onMenuClick,
  onRename,
  onChangeFolder,
  onDelete,
  onFolderRenamed,
}: Omit<FolderChipProps, "isUncategorized">) {
  const { t } = useTranslation();
  const [menuOpen, setMenuOpen] = useState(false);
  const [renaming, setRenaming] = useState(false);
  const { updateFolder, isUpdating } = useUpdateFolder();

  const rename = async (name: string) => {
    if (!name || name === folderName.trim()) {
      setRenaming(false);
      return;
    }
    if (!folderId) return;
    // A failure shows its toast and rejects, which keeps the dialog open.
    await updateFolder({ folderId, name });
    setRenaming(false);
    onFolderRenamed?.();
  };

  return (
    <span {...keepFromRow} className="group inline-flex max-w-full">
      <Chip
        className="max-w-56 uppercase"
        icon={
          <Folder className="h-3 w-3 shrink-0" style={{ color: FOLDER_ICON_COLOR }} aria-hidden />
        }
        label={folderName}
        title={folderName}
        action={
          <Menu
            open={menuOpen}
            onOpenChange={(open) => {
              setMenuOpen(open);
              if (open) onMenuClick?.();
            }}
          >
            <MenuTrigger asChild>
              <button
                type="button"
                aria-label={t("folder_actions")}
                className="-mr-1 inline-flex h-4 w-4 shrink-0 cursor-pointer items-center justify-center rounded-full opacity-0 group-hover:opacity-100 hover:bg-black/10 focus-visible:opacity-100 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none data-[state=open]:opacity-100"
              >
                <Ellipsis className="h-3 w-3" aria-hidden />
              </button>
            </MenuTrigger>
            <MenuContent className="normal-case">
              {hideRename ? null : (
                <MenuItem
                  onSelect={() => {
                    setRenaming(true);
                    onRename?.();
                  }}
                >
                  {t("folder_action_rename")}
                </MenuItem>
              )}
              <MenuItem onSelect={() => onChangeFolder?.()}>{t("folder_action_change")}</MenuItem>
              <MenuItem onSelect={() => onDelete?.()}>{t("folder_action_delete")}</MenuItem>
            </MenuContent>
          </Menu>
        }
      />
      <RenameFolderDialog
        isOpen={renaming}
        initialName={folderName}
        onClose={() => setRenaming(false)}
        onSubmit={rename}
        isSubmitting={isUpdating}
        canSubmit={Boolean(folderId)}
      />
    </span>
  );
}

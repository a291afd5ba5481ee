// Choosing the folder a recording goes into, ten folders a page, newest first.
import { Folder as FolderIcon, X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Modal, ModalClose, ModalTitle } from "../../components/ui/modal";
import { formatLongDate } from "../../lib/format";
import { useFolders, type Folder } from "../folders";
import type { RecordingListItem } from "../library";
import { CreateFolderDialog } from "./CreateFolderDialog";
import { PaginationBar } from "./PaginationBar";

export const FOLDER_PICKER_PAGE_SIZE = 10;

export function FolderPickerDialog({
  selectedRecording,
  isOpen,
  onClose,
  onSelectFolder,
  isSubmitting,
}: {
  selectedRecording: RecordingListItem | null;
  isOpen: boolean;
  onClose: () => void;
  onSelectFolder: (recording: RecordingListItem, folder: Folder) => void;
  isSubmitting: boolean;
}) {
  const { t } = useTranslation();
  const [pageIndex, setPageIndex] = useState(0);
  const [creating, setCreating] = useState(false);
  // Closing the picker brings it back to its first page.
  const [wasOpen, setWasOpen] = useState(isOpen);
  if (wasOpen !== isOpen) {
    setWasOpen(isOpen);
    if (!isOpen) setPageIndex(0);
  }
  const folders = useFolders({
    key: "",
    level: 0,
    sortKey: "createdAt",
    sortType: "DESC",
    pageIndex,
    pageSize: FOLDER_PICKER_PAGE_SIZE,
  });

  let body;
  if (folders.isLoading) body = <p className="py-6 text-center">{t("folders_picker_loading")}</p>;
  else if (folders.error) body = <p className="py-6 text-center">{t("folders_picker_failed")}</p>;
  else
    body = (
      <ul className="flex flex-col gap-1">
        {(folders.data?.items ?? []).map((folder) => (
          <li key={folder.id}>
            {/* The folder list's answer carries no count of meetings, so no count line is shown. */}
            <button
              type="button"
              className="flex w-full cursor-pointer items-center gap-3 rounded-md px-3 py-2 text-left hover:bg-neutral-100 disabled:cursor-default disabled:opacity-50 dark:hover:bg-neutral-800"
              disabled={isSubmitting}
              onClick={() => {
                if (!isSubmitting && selectedRecording) onSelectFolder(selectedRecording, folder);
              }}
            >
              <FolderIcon className="h-4 w-4 shrink-0" aria-hidden />
              <span className="min-w-0 flex-1 truncate font-medium">{folder.name}</span>
              <span className="text-xs text-neutral-500">{formatLongDate(folder.updatedAt)}</span>
            </button>
          </li>
        ))}
      </ul>
    );

  return (
    <>
      <Modal open={isOpen} onClose={onClose} noDescription className="max-w-lg">
        <div className="flex items-start justify-between gap-4">
          <ModalTitle>{t("folders_picker_title")}</ModalTitle>
          <ModalClose asChild>
            <Button
              variant="ghost"
              size="icon"
              aria-label={t("common_close")}
              disabled={isSubmitting}
            >
              <X className="h-4 w-4" aria-hidden />
            </Button>
          </ModalClose>
        </div>
        <div className="mt-4">{body}</div>
        <PaginationBar
          total={folders.data?.total ?? 0}
          pageIndex={pageIndex}
          pageSize={FOLDER_PICKER_PAGE_SIZE}
          isLoading={folders.isLoading}
          onPageIndexChange={setPageIndex}
          showPageSize={false}
        />
        <div className="flex justify-end gap-2">
          <Button variant="outline" onClick={onClose}>
            {t("folders_picker_cancel")}
          </Button>
          <Button
            variant="primary"
            disabled={isSubmitting}
            onClick={() => setCreating(true)}
            data-testid="folder-picker-create"
          >
            {t("folders_picker_create")}
          </Button>
        </div>
      </Modal>
      <CreateFolderDialog
        isOpen={creating}
        onClose={() => setCreating(false)}
        onSuccess={() => setCreating(false)}
      />
    </>
  );
}

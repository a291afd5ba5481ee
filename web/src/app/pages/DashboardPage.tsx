// The dashboard: the signed-in user's recordings in three tabs, searched, sorted, paged and
// laid out as a list, a grid or by folder.
import { useCallback, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import type { RecordingTab } from "../../lib/api/keys";
import { usePageClamp } from "../../lib/pagination";
import {
  DashboardEmptyState,
  DashboardHeader,
  DashboardNoMatch,
  FOLDER_COLUMNS,
  FolderLayout,
  FolderPickerDialog,
  LIST_COLUMNS,
  PaginationBar,
  RecordingGridCard,
  RecordingListRow,
  useSearchKey,
  CreateFolderDialog,
  type DashboardLayout,
} from "../../features/dashboard";
import { useFileAssignment, useTagList, type Folder } from "../../features/folders";
import {
  useAutoPageSize,
  useInProgressRecordingPolling,
  usePatchRecordingInLists,
  usePrefetchRecordingTabs,
  useRecordingsList,
  useRecordingTabTotals,
  type RecordingListItem,
  type RecordingSort,
} from "../../features/library";
import { PageLayout } from "../layout/PageLayout";

const NO_ITEMS: RecordingListItem[] = [];

export function DashboardPage() {
  const { t } = useTranslation();
  const [activeTab, setActiveTab] = useState<RecordingTab>("all");
  const [sortBy, setSortBy] = useState<RecordingSort>("Newest");
  const [layout, setLayout] = useState<DashboardLayout>("list");
  const [searchText, setSearchText] = useState("");
  const [pageIndex, setPageIndex] = useState(0);
  const [pickedPageSize, setPickedPageSize] = useState<number | null>(null);
  const [sortMenuOpen, setSortMenuOpen] = useState(false);
  const [creatingFolder, setCreatingFolder] = useState(false);
  const [pickerFor, setPickerFor] = useState<RecordingListItem | null>(null);

  const autoPageSize = useAutoPageSize();
  const pageSize = pickedPageSize ?? autoPageSize;
  const key = useSearchKey(searchText);

  // The rows ask for the user's tags too; asked for here, the request is already under way when
  // the first page comes, instead of starting while its rows are drawn.
  useTagList();
  usePrefetchRecordingTabs({ key, sortBy, pageSize });
  const totals = useRecordingTabTotals({ key, sortBy, pageSize });
  const list = useRecordingsList({ activeTab, key, sortBy, pageIndex, pageSize });
  const items = list.data?.items ?? NO_ITEMS;
  const patch = usePatchRecordingInLists();
  useInProgressRecordingPolling(items, patch);
  // A page left past the end (recordings removed elsewhere) moves back to the last one.
  usePageClamp(
    pageIndex,
    pageSize,
    list.isPlaceholderData ? undefined : list.data?.total,
    setPageIndex,
  );

  const { createFile, isCreating, deleteFile, isDeleting } = useFileAssignment();
  const onSelectFolder = useCallback(
    (recording: RecordingListItem, folder: Folder) => {
      if (isCreating || recording.id === undefined) return;
      createFile({ recordingId: String(recording.id), folderId: folder.id }).then(
        () => setPickerFor(null),
        () => {}, // the toast says why; the picker stays open
      );
    },
    [createFile, isCreating],
  );
  // One removal at a time; a failure has shown its toast.
  const onRemoveMembership = useCallback(
    async (membershipId: string) => {
      if (!isDeleting) await deleteFile(membershipId).catch(() => {});
    },
    [deleteFile, isDeleting],
  );

  // Stable, so that the memoised header is drawn again only when what it shows changes.
  const onTabChange = useCallback((tab: RecordingTab) => {
    setActiveTab(tab);
    setPageIndex(0);
  }, []);
  const onSortChange = useCallback((sort: RecordingSort) => {
    setSortBy(sort);
    setPageIndex(0);
    setSortMenuOpen(false);
  }, []);
  const onSearchTextChange = useCallback((text: string) => {
    setSearchText(text);
    // At once, so the request of the new key already asks for the first page.
    setPageIndex(0);
  }, []);
  const onCreateFolder = useCallback(() => setCreatingFolder(true), []);
  const closeCreateFolder = useCallback(() => setCreatingFolder(false), []);

  const rowProps = { t, onChangeFolder: setPickerFor, onRemoveMembership };
  let body;
  if (list.isError && !list.data) {
    body = (
      <div role="alert" className="flex flex-col items-center gap-3 py-16 text-center">
        <p>{t("dashboard_list_failed")}</p>
        <Button variant="outline" onClick={() => void list.refetch()}>
          {t("dashboard_list_retry")}
        </Button>
      </div>
    );
  } else if (!list.data) {
    body = <p className="py-16 text-center text-neutral-500">{t("dashboard_loading")}</p>;
  } else if (items.length === 0) {
    // The welcome is for an account with nothing yet, not for a search that found nothing.
    body = key ? (
      <DashboardNoMatch onClearSearch={() => onSearchTextChange("")} />
    ) : (
      <DashboardEmptyState />
    );
  } else if (layout === "folder") {
    body = (
      <FolderLayout
        items={items}
        onChangeFolder={setPickerFor}
        onRemoveMembership={onRemoveMembership}
      />
    );
  } else if (layout === "grid") {
    body = (
      <div className="grid grid-cols-1 gap-4 p-4 md:grid-cols-2 xl:grid-cols-3">
        {items.map((item) => (
          <RecordingGridCard key={String(item.id)} item={item} {...rowProps} />
        ))}
      </div>
    );
  } else {
    body = items.map((item) => (
      <RecordingListRow key={String(item.id)} item={item} {...rowProps} />
    ));
  }

  const headings =
    layout === "grid" ? null : layout === "folder" ? (
      <div className={`${FOLDER_COLUMNS} border-b px-4 py-2 text-xs font-medium text-neutral-500`}>
        <span>{t("dashboard_column_when")}</span>
        <span>{t("dashboard_column_meeting")}</span>
        <span>{t("dashboard_column_participants")}</span>
      </div>
    ) : (
      <div className={`${LIST_COLUMNS} border-b px-4 py-2 text-xs font-medium text-neutral-500`}>
        <span>{t("dashboard_column_when")}</span>
        <span>{t("dashboard_column_meeting")}</span>
        <span>{t("dashboard_column_folder")}</span>
        <span>{t("dashboard_column_participants")}</span>
      </div>
    );
  const total = list.isError && !list.data ? 0 : (list.data?.total ?? 0);

  return (
    <PageLayout>
      <DashboardHeader
        activeTab={activeTab}
        onTabChange={onTabChange}
        totals={totals}
        sortBy={sortBy}
        onSortChange={onSortChange}
        sortMenuOpen={sortMenuOpen}
        onSortMenuOpenChange={setSortMenuOpen}
        layout={layout}
        onLayoutChange={setLayout}
        searchText={searchText}
        onSearchTextChange={onSearchTextChange}
        onCreateFolder={onCreateFolder}
      />
      <section data-testid="dashboard-body">
        {headings}
        {body}
      </section>
      {total > 0 ? (
        <PaginationBar
          total={total}
          pageIndex={pageIndex}
          pageSize={pageSize}
          isLoading={list.isFetching && list.isPlaceholderData}
          onPageIndexChange={setPageIndex}
          onPageSizeChange={setPickedPageSize}
        />
      ) : null}
      <CreateFolderDialog
        isOpen={creatingFolder}
        onClose={closeCreateFolder}
        onSuccess={closeCreateFolder}
      />
      {/* Mounted only while open, so the folder list is asked for when someone picks. */}
      {pickerFor ? (
        <FolderPickerDialog
          selectedRecording={pickerFor}
          isOpen
          onClose={() => setPickerFor(null)}
          onSelectFolder={onSelectFolder}
          isSubmitting={isCreating}
        />
      ) : null}
    </PageLayout>
  );
}

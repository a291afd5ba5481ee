// The dashboard's header: title, tabs with their totals, sort, layout, refresh and search.
import { useIsFetching, useQueryClient } from "@tanstack/react-query";
import { ChevronDown, FolderPlus, LayoutGrid, List, Folder, RefreshCw, Search } from "lucide-react";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Input } from "../../components/ui/input";
import {
  Menu,
  MenuContent,
  MenuRadioGroup,
  MenuRadioItem,
  MenuTrigger,
} from "../../components/ui/menu";
import { Tabs, TabsList, TabsTrigger } from "../../components/ui/tabs";
import { queryKeys, type RecordingTab } from "../../lib/api/keys";
import { cn } from "../../lib/cn";
import {
  RECORDING_SORTS,
  RECORDING_TABS,
  type RecordingSort,
  type RecordingTabTotals,
} from "../library";

export type DashboardLayout = "list" | "grid" | "folder";

const TAB_LABELS = {
  all: "dashboard_tab_all",
  mine: "dashboard_tab_mine",
  shared: "dashboard_tab_shared",
} as const;

const SORT_LABELS = {
  Newest: "dashboard_sort_newest",
  Oldest: "dashboard_sort_oldest",
  Name: "dashboard_sort_name",
} as const;

const LAYOUTS = [
  { value: "list", label: "dashboard_layout_list", Icon: List },
  { value: "grid", label: "dashboard_layout_grid", Icon: LayoutGrid },
  { value: "folder", label: "dashboard_layout_folder", Icon: Folder },
] as const;

export interface DashboardHeaderProps {
  activeTab: RecordingTab;
  onTabChange: (tab: RecordingTab) => void;
  totals: RecordingTabTotals;
  sortBy: RecordingSort;
  onSortChange: (sort: RecordingSort) => void;
  sortMenuOpen: boolean;
  onSortMenuOpenChange: (open: boolean) => void;
  layout: DashboardLayout;
  onLayoutChange: (layout: DashboardLayout) => void;
  searchText: string;
  onSearchTextChange: (text: string) => void;
  onCreateFolder: () => void;
}

/** Spins while any list is asked for; a part of its own, so that a request starting or ending draws it alone. */
const RefreshButton = memo(function RefreshButton() {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const fetching = useIsFetching({ queryKey: queryKeys.recordings() }) > 0;
  return (
    <Button
      variant="ghost"
      size="icon"
      title={t("dashboard_refresh_title")}
      aria-label={t("dashboard_refresh_label")}
      aria-busy={fetching}
      disabled={fetching}
      onClick={() => void queryClient.invalidateQueries({ queryKey: queryKeys.recordings() })}
    >
      <RefreshCw className={cn("h-4 w-4", fetching && "animate-spin")} aria-hidden />
    </Button>
  );
});

// The header's parts are memoised apart: an answer changes the totals alone, a keystroke the
// search text alone, and each draws only its own part again.

const TabBar = memo(function TabBar({
  activeTab,
  onTabChange,
  totals,
}: Pick<DashboardHeaderProps, "activeTab" | "onTabChange" | "totals">) {
  const { t } = useTranslation();
  return (
    <Tabs value={activeTab} onValueChange={onTabChange}>
      <TabsList aria-label={t("dashboard_tabs_label")}>
        {RECORDING_TABS.map((tab) => (
          // A failed total is no count: it shows a dash, not 0.
          <TabsTrigger key={tab} value={tab} badge={totals.failed[tab] ? "–" : totals[tab]}>
            {t(TAB_LABELS[tab])}
          </TabsTrigger>
        ))}
      </TabsList>
    </Tabs>
  );
});

const SortMenu = memo(function SortMenu({
  sortBy,
  onSortChange,
  sortMenuOpen,
  onSortMenuOpenChange,
}: Pick<
  DashboardHeaderProps,
  "sortBy" | "onSortChange" | "sortMenuOpen" | "onSortMenuOpenChange"
>) {
  const { t } = useTranslation();
  return (
    <Menu open={sortMenuOpen} onOpenChange={onSortMenuOpenChange}>
      <MenuTrigger asChild>
        <Button variant="outline" size="sm">
          {t("dashboard_sort_by", { sort: t(SORT_LABELS[sortBy]) })}
          <ChevronDown className="h-4 w-4" aria-hidden />
        </Button>
      </MenuTrigger>
      <MenuContent>
        <MenuRadioGroup
          value={sortBy}
          onValueChange={(value) => onSortChange(value as RecordingSort)}
        >
          {RECORDING_SORTS.map((sort) => (
            <MenuRadioItem key={sort} value={sort}>
              {t(SORT_LABELS[sort])}
            </MenuRadioItem>
          ))}
        </MenuRadioGroup>
      </MenuContent>
    </Menu>
  );
});

const LayoutSwitch = memo(function LayoutSwitch({
  layout,
  onLayoutChange,
}: Pick<DashboardHeaderProps, "layout" | "onLayoutChange">) {
  const { t } = useTranslation();
  return (
    <div className="flex rounded-md border" role="group">
      {LAYOUTS.map(({ value, label, Icon }) => (
        <Button
          key={value}
          variant={layout === value ? "secondary" : "ghost"}
          size="icon"
          aria-label={t(label)}
          aria-pressed={layout === value}
          onClick={() => onLayoutChange(value)}
        >
          <Icon className="h-4 w-4" aria-hidden />
        </Button>
      ))}
    </div>
  );
});

const SearchField = memo(function SearchField({
  searchText,
  onSearchTextChange,
}: Pick<DashboardHeaderProps, "searchText" | "onSearchTextChange">) {
  const { t } = useTranslation();
  return (
    <div className="relative">
      <Search
        className="pointer-events-none absolute top-1/2 left-2 h-4 w-4 -translate-y-1/2 text-neutral-400"
        aria-hidden
      />
      <Input
        type="search"
        className="h-8 pl-8"
        placeholder={t("dashboard_search_placeholder")}
        aria-label={t("dashboard_search_placeholder")}
        value={searchText}
        onChange={(event) => onSearchTextChange(event.target.value)}
      />
    </div>
  );
});

export const DashboardHeader = memo(function DashboardHeader({
  activeTab,
  onTabChange,
  totals,
  sortBy,
  onSortChange,
  sortMenuOpen,
  onSortMenuOpenChange,
  layout,
  onLayoutChange,
  searchText,
  onSearchTextChange,
  onCreateFolder,
}: DashboardHeaderProps) {
  const { t } = useTranslation();

  return (
    <div className="flex flex-col gap-4 px-4 pt-6 pb-4">
      <div className="flex items-center gap-3">
        <h1 className="text-2xl font-semibold" data-testid="page-title">
          {layout === "folder" ? t("dashboard_folders_title") : t("header_nav_dashboard")}
        </h1>
        {layout === "folder" ? (
          <Button variant="outline" size="sm" onClick={onCreateFolder}>
            <FolderPlus className="h-4 w-4" aria-hidden />
            {t("dashboard_create_folder")}
          </Button>
        ) : null}
      </div>
      <div className="flex flex-wrap items-center gap-3">
        <TabBar activeTab={activeTab} onTabChange={onTabChange} totals={totals} />
        <div className="ml-auto flex flex-wrap items-center gap-2">
          <SortMenu
            sortBy={sortBy}
            onSortChange={onSortChange}
            sortMenuOpen={sortMenuOpen}
            onSortMenuOpenChange={onSortMenuOpenChange}
          />
          <LayoutSwitch layout={layout} onLayoutChange={onLayoutChange} />
          <RefreshButton />
          <SearchField searchText={searchText} onSearchTextChange={onSearchTextChange} />
        </div>
      </div>
    </div>
  );
});

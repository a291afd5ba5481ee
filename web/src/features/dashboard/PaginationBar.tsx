// The paging of the dashboard and of the folder picker, on the kit's Pagination.
import { memo } from "react";
import { Pagination } from "../../components/ui/pagination";

export const DEFAULT_PAGE_SIZE_OPTIONS = [9, 15, 30] as const;

export interface PaginationBarProps {
  total: number;
  pageIndex: number;
  pageSize: number;
  isLoading?: boolean;
  onPageIndexChange: (pageIndex: number) => void;
  onPageSizeChange?: (pageSize: number) => void;
  pageSizeOptions?: readonly number[];
  showPageSize?: boolean;
  showRange?: boolean;
  hasNextPage?: boolean;
}

// Memoised: the dashboard draws again for answers that leave the paging as it was.
export const PaginationBar = memo(function PaginationBar({
  total,
  pageIndex,
  pageSize,
  isLoading = false,
  onPageIndexChange,
  onPageSizeChange,
  pageSizeOptions = DEFAULT_PAGE_SIZE_OPTIONS,
  showPageSize = true,
  showRange = true,
  hasNextPage,
}: PaginationBarProps) {
  return (
    <Pagination
      total={total}
      pageIndex={pageIndex}
      pageSize={pageSize}
      isLoading={isLoading}
      onPageIndexChange={onPageIndexChange}
      showRange={showRange}
      {...(hasNextPage !== undefined ? { hasNextPage } : {})}
      {...(showPageSize && onPageSizeChange
        ? { pageSizes: { options: pageSizeOptions, onChange: onPageSizeChange } }
        : {})}
      className="px-4 py-3"
    />
  );
});

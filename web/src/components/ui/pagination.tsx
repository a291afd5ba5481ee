import { ChevronLeft, ChevronRight } from "lucide-react";
import { useTranslation } from "react-i18next";
import { cn } from "../../lib/cn";
import { Button } from "./button";
import { Field } from "./field";
import { Select } from "./select";

export interface PaginationProps {
  /** The number of entries in the whole list. */
  total: number;
  /** The page shown, counted from 0. */
  pageIndex: number;
  pageSize: number;
  onPageIndexChange: (pageIndex: number) => void;
  /** While a page loads, both page buttons wait. */
  isLoading?: boolean;
  /** For lists that know whether a next page exists but not their total. */
  hasNextPage?: boolean;
  /** The "1-10 of 25" text; shown unless false. */
  showRange?: boolean;
  /** With it, a choice of page size; picking one reports the size, then a return to page 0. */
  pageSizes?: { options: readonly number[]; onChange: (pageSize: number) => void };
  className?: string;
}

/** The first and last entry shown (from 1), or 0 and 0 for an empty list. */
function pageRange(total: number, pageIndex: number, pageSize: number) {
  const start = total === 0 ? 0 : pageIndex * pageSize + 1;
  const end = Math.max(start, Math.min(pageIndex * pageSize + pageSize, total));
  return { start, end };
}

/** Paging of a long list: the range shown, an optional page size, previous and next page. */
export function Pagination({
  total,
  pageIndex,
  pageSize,
  onPageIndexChange,
  isLoading = false,
  hasNextPage,
  showRange = true,
  pageSizes,
  className,
}: PaginationProps) {
  const { t } = useTranslation();
  const { start, end } = pageRange(total, pageIndex, pageSize);
  const onLastPage = hasNextPage === undefined ? (pageIndex + 1) * pageSize >= total : !hasNextPage;
  // The current size stays visible even when the list of sizes does not hold it.
  const sizes = pageSizes
    ? [...new Set([...pageSizes.options, pageSize])].sort((a, b) => a - b)
    : [];

  return (
    <div className={cn("flex flex-wrap items-center justify-end gap-4 text-sm", className)}>
      {pageSizes ? (
        <Field
          label={t("pagination_rows_per_page")}
          className="flex items-center gap-2"
          labelClassName="font-normal"
        >
          <Select
            className="w-auto py-1"
            value={String(pageSize)}
            options={sizes.map((size) => ({ value: String(size), label: String(size) }))}
            onChange={(event) => {
              pageSizes.onChange(Number(event.target.value));
              onPageIndexChange(0);
            }}
          />
        </Field>
      ) : null}
      {showRange ? <span>{t("pagination_range", { start, end, total })}</span> : null}
      <div className="flex items-center gap-1">
        <Button
          variant="ghost"
          size="icon"
          aria-label={t("pagination_previous_page")}
          disabled={isLoading || pageIndex === 0}
          onClick={() => onPageIndexChange(Math.max(0, pageIndex - 1))}
        >
          <ChevronLeft className="h-4 w-4" aria-hidden />
        </Button>
        <Button
          variant="ghost"
          size="icon"
          aria-label={t("pagination_next_page")}
          disabled={isLoading || onLastPage}
          onClick={() => onPageIndexChange(pageIndex + 1)}
        >
          <ChevronRight className="h-4 w-4" aria-hidden />
        </Button>
      </div>
    </div>
  );
}

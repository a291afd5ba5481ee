import { useState } from "react";
import { Pagination } from "../../../src/components/ui/pagination";

/** A list of 25 entries paged by ten with a choice of size, and an empty list. */
export function PaginationPage() {
  const [pageIndex, setPageIndex] = useState(0);
  const [pageSize, setPageSize] = useState(10);
  const [sizes, setSizes] = useState<number[]>([]);
  return (
    <div className="flex flex-col items-start gap-4">
      <section aria-label="Recordings">
        <Pagination
          total={25}
          pageIndex={pageIndex}
          pageSize={pageSize}
          onPageIndexChange={setPageIndex}
          pageSizes={{
            options: [10, 20, 50],
            onChange: (size) => {
              setPageSize(size);
              setSizes((list) => [...list, size]);
            },
          }}
        />
      </section>
      <section aria-label="Empty">
        <Pagination total={0} pageIndex={0} pageSize={10} onPageIndexChange={() => {}} />
      </section>
      <output data-testid="value">{JSON.stringify({ pageIndex, pageSize, sizes })}</output>
    </div>
  );
}

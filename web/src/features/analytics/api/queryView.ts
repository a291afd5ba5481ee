import type { UseQueryResult } from "@tanstack/react-query";

/** Both answers stay fresh, and cached, for five minutes. */
export const INSIGHTS_CACHE_MS = 300_000;

/** What the screen reads of a query: its data or null, whether it loads, its error or null. */
export interface QueryView<T> {
  data: T | null;
  isLoading: boolean;
  error: Error | null;
}

export const queryView = <T>(query: UseQueryResult<T>): QueryView<T> => ({
  data: query.data ?? null,
  isLoading: query.isLoading,
  error: query.error ?? null,
});

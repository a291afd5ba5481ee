// The library's sort orders and the list parameters of one page.
import type { ListQuery } from "../../lib/api/listQuery";

export const RECORDING_SORTS = ["Newest", "Oldest", "Name"] as const;
export type RecordingSort = (typeof RECORDING_SORTS)[number];

/** Newest and Oldest go by creation; Name, and anything else, by name ascending. */
export function recordingSortParams(sortBy: string): { sortKey: string; sortType: string } {
  if (sortBy === "Newest") return { sortKey: "createdAt", sortType: "desc" };
  if (sortBy === "Oldest") return { sortKey: "createdAt", sortType: "asc" };
  return { sortKey: "name", sortType: "asc" };
}

export interface RecordingListInput {
  key: string;
  sortBy: string;
  pageIndex: number;
  pageSize: number;
}

/** The parameters of one page, in the order the request sends them; they key its cache entry. */
export function recordingListParams({
  key,
  sortBy,
  pageIndex,
  pageSize,
}: RecordingListInput): Required<ListQuery> {
  return { limit: pageSize, skip: pageIndex * pageSize, key, ...recordingSortParams(sortBy) };
}

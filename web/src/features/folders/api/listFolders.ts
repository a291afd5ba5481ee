// One page of the user's folders, as the folder picker lists them.
import { keepPreviousData, useQuery } from "@tanstack/react-query";
import { apiGet } from "../../../lib/api/client";
import { compact } from "../../../lib/api/decode";
import { queryKeys, type FolderListParams } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { RECORDINGS_CACHE_MS } from "../../library";
import { expectOk } from "./answers";
import { decodeFolderPage, type FolderPage } from "./folderRecord";

/** `sortKey` only tells cached pages apart: the service is not sent it. */
export function buildFolderQuery(params: FolderListParams = {}): string {
  const query = new URLSearchParams();
  if (params.key) query.set("key", params.key);
  if (params.limit !== undefined) query.set("limit", String(params.limit));
  if (params.skip !== undefined) query.set("skip", String(params.skip));
  // Level 0 is the top level, a real filter: it is sent like any other level.
  if (params.level !== undefined) query.set("level", String(params.level));
  if (params.sortType) query.set("sortType", params.sortType);
  if (params.parentId) query.set("parentId", params.parentId);
  const text = query.toString();
  return text ? `?${text}` : "";
}

export async function listFolders(params?: FolderListParams): Promise<FolderPage> {
  const response = await expectOk(
    apiGet(summaryUrl("/folders" + buildFolderQuery(params))),
    "Failed to fetch folders",
  );
  return decodeFolderPage(await response.json());
}

export interface FolderListInput {
  key?: string;
  parentId?: string;
  level?: number;
  sortKey?: string;
  sortType?: string;
  pageIndex: number;
  pageSize: number;
}

/** One page of folders; the page shown before stays while the next one loads. */
export function useFolders({
  key,
  parentId,
  level,
  sortKey,
  sortType,
  pageIndex,
  pageSize,
}: FolderListInput) {
  const params: FolderListParams = compact({
    limit: pageSize,
    skip: pageIndex * pageSize,
    key,
    parentId,
    level,
    sortKey,
    sortType,
  });
  const query = useQuery({
    queryKey: queryKeys.foldersPage(params),
    queryFn: () => listFolders(params),
    staleTime: RECORDINGS_CACHE_MS,
    gcTime: RECORDINGS_CACHE_MS,
    placeholderData: keepPreviousData,
  });
  return { data: query.data, isLoading: query.isLoading, error: query.error };
}

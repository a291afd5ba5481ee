// The query string of the services' paged lists.

export interface ListQuery {
  limit?: number;
  skip?: number;
  key?: string;
  sortKey?: string;
  sortType?: string;
}

export function buildListQuery(query: ListQuery = {}): string {
  const params = new URLSearchParams();
  if (query.limit !== undefined && query.limit !== null) params.set("limit", String(query.limit));
  if (query.skip !== undefined && query.skip !== null) params.set("skip", String(query.skip));
  if (query.key) params.set("key", query.key);
  if (query.sortKey) params.set("sortKey", query.sortKey);
  if (query.sortType) params.set("sortType", query.sortType);
  const text = params.toString();
  return text ? `?${text}` : "";
}

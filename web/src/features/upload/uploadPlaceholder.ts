// The row an accepted upload shows at the top of the library until the service lists the
// recording. It lives in a table of its own as well as in the cached pages: every refetch of a
// page would otherwise drop it, so each page that arrives gets it back until a row with its
// tracking key comes.
import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { translate } from "../../i18n";
import { queryKeys, type AppQueryKey } from "../../lib/api/keys";
import type { ListQuery } from "../../lib/api/listQuery";
import { formatDateLabel, formatTimeLabel } from "../../lib/format";
import { queryClient as appQueryClient } from "../../lib/queryClient";
import type { RecordingListItem, RecordingListPage } from "../library";

/** The stand-in row: in progress, keyed by the tracking key, dated now in local time. */
export function uploadPlaceholderItem(
  trackingKey: string,
  name: string,
  now: Date = new Date(),
): RecordingListItem {
  return {
    id: trackingKey,
    key: trackingKey,
    name,
    slug: "",
    description: "",
    createdBy: "",
    createdAt: now.toISOString(),
    status: "in_progress",
    lastStatusTrackingKey: trackingKey,
    transcriptions: [],
    file: [],
    participants: [],
    title: name || translate("upload_placeholder_title"),
    dateLabel: formatDateLabel(now),
    timeLabel: formatTimeLabel(now),
    uploadPending: true,
  };
}

/**
 * The placeholder goes on the pages the user sees first: page one of "all" and of "mine",
 * without a search. Another page or a search shows what the service answers.
 */
export function isPlaceholderPage(queryKey: QueryKey): boolean {
  const [root, tab, params] = queryKey;
  if (root !== queryKeys.recordings()[0] || (tab !== "all" && tab !== "mine")) return false;
  const query = (params ?? {}) as ListQuery;
  return !query.key && !query.skip;
}

const isPlaceholderOf = (item: RecordingListItem, trackingKey: string) =>
  item.uploadPending === true && item.lastStatusTrackingKey === trackingKey;

/** A listed recording of the service, not a placeholder, carrying the tracking key. */
const isListedAs = (item: RecordingListItem, trackingKey: string) =>
  item.uploadPending !== true &&
  (item.lastStatusTrackingKey === trackingKey || item.id === trackingKey);

function withoutPlaceholder<P extends RecordingListPage | undefined>(
  page: P,
  trackingKey: string,
): P {
  if (!page || !page.items.some((item) => isPlaceholderOf(item, trackingKey))) return page;
  return {
    ...page,
    items: page.items.filter((item) => !isPlaceholderOf(item, trackingKey)),
    total: Math.max(0, page.total - 1),
  };
}

export interface PlaceholderPass<P> {
  page: P;
  /** Tracking keys whose recording the page lists: their placeholders are done. */
  arrived: string[];
}

/**
 * The page with each waiting placeholder first (and its total one more), except where the page
 * holds it already or lists the recording itself; such a listing drops the placeholder.
 */
export function applyUploadPlaceholders<P extends RecordingListPage | undefined>(
  page: P,
  placeholders: readonly RecordingListItem[],
): PlaceholderPass<P> {
  if (!page || !Array.isArray(page.items)) return { page, arrived: [] };
  let next: RecordingListPage = page;
  const arrived: string[] = [];
  // The newest upload ends up first.
  for (const placeholder of placeholders) {
    const trackingKey = placeholder.lastStatusTrackingKey!;
    if (next.items.some((item) => isListedAs(item, trackingKey))) {
      arrived.push(trackingKey);
      next = withoutPlaceholder(next, trackingKey);
    } else if (!next.items.some((item) => isPlaceholderOf(item, trackingKey))) {
      next = { ...next, items: [placeholder, ...next.items], total: next.total + 1 };
    }
  }
  return { page: next as P, arrived };
}

interface Registry {
  /** Oldest first. */
  waiting: Map<string, RecordingListItem>;
  unsubscribe: () => void;
}

const registries = new WeakMap<QueryClient, Registry>();

function stripEverywhere(client: QueryClient, trackingKey: string): void {
  client.setQueriesData<RecordingListPage>({ queryKey: queryKeys.recordings() }, (page) =>
    withoutPlaceholder(page, trackingKey),
  );
}

function refresh(client: QueryClient, registry: Registry, queryKey: QueryKey): void {
  const page = client.getQueryData<RecordingListPage>(queryKey as AppQueryKey);
  const { page: next, arrived } = applyUploadPlaceholders(page, [...registry.waiting.values()]);
  for (const trackingKey of arrived) registry.waiting.delete(trackingKey);
  if (next !== page) client.setQueryData<RecordingListPage>(queryKey as AppQueryKey, next);
  for (const trackingKey of arrived) stripEverywhere(client, trackingKey);
  if (registry.waiting.size === 0) {
    registry.unsubscribe();
    registries.delete(client);
  }
}

function registryOf(client: QueryClient): Registry {
  const existing = registries.get(client);
  if (existing) return existing;
  const registry: Registry = { waiting: new Map(), unsubscribe: () => {} };
  registry.unsubscribe = client.getQueryCache().subscribe((event) => {
    if (event.type !== "updated" || event.action.type !== "success") return;
    if (!isPlaceholderPage(event.query.queryKey)) return;
    refresh(client, registry, event.query.queryKey);
  });
  registries.set(client, registry);
  return registry;
}

export interface PlaceholderOptions {
  queryClient?: QueryClient;
  now?: Date;
}

/**
 * Puts the upload's placeholder on the first pages of "all" and "mine" (cached now or fetched
 * later) until a page lists a recording with its tracking key. A second call for the same key
 * adds nothing.
 */
export function insertUploadPlaceholder(
  trackingKey: string,
  name: string,
  { queryClient = appQueryClient, now }: PlaceholderOptions = {},
): void {
  const registry = registryOf(queryClient);
  if (!registry.waiting.has(trackingKey)) {
    registry.waiting.set(trackingKey, uploadPlaceholderItem(trackingKey, name, now));
  }
  for (const query of queryClient.getQueryCache().findAll({ queryKey: queryKeys.recordings() })) {
    if (isPlaceholderPage(query.queryKey) && query.state.data !== undefined) {
      refresh(queryClient, registry, query.queryKey);
    }
  }
}

/**
 * Ends the placeholder's wait. `keepShown` leaves it in the cached pages for the refetch under
 * way to replace (the summary finished: the lists are fetched again); else it goes at once.
 */
export function settleUploadPlaceholder(
  trackingKey: string,
  { queryClient = appQueryClient, keepShown = false } = {},
): void {
  const registry = registries.get(queryClient);
  if (registry?.waiting.delete(trackingKey) && registry.waiting.size === 0) {
    registry.unsubscribe();
    registries.delete(queryClient);
  }
  if (!keepShown) stripEverywhere(queryClient, trackingKey);
}

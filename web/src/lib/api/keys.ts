// The one table of server-state cache keys. Every query, invalidation and cache write takes its
// key from here, so a key cannot be misspelt and prefixes stay in step with the entries below them.
import type { ListQuery } from "./listQuery";

/** The three tabs of the recordings library, each listed by a request of its own. */
export type RecordingTab = "all" | "mine" | "shared";

/** One page of the folder list as it is cached; `sortKey` tells pages apart but is never sent. */
export interface FolderListParams {
  limit?: number;
  skip?: number;
  key?: string;
  parentId?: string;
  level?: number;
  sortKey?: string;
  sortType?: string;
}

export const queryKeys = {
  /** The signed-in user: a user record or null. Logout keeps this entry and drops the rest. */
  session: () => ["session", "user"] as const,
  /** Prefix of every recordings page of every tab: invalidated by whatever changes a recording. */
  recordings: () => ["recordings"] as const,
  recordingsPage: (tab: RecordingTab, params: ListQuery) => ["recordings", tab, params] as const,
  /** Prefix of every single-recording entry. */
  recordingEntries: () => ["recording"] as const,
  recording: (key: string) => ["recording", key] as const,
  /** A recording's translation into one language, kept while the window runs. */
  recordingTranslation: (key: string, code: string) =>
    ["recording-translation", key, code] as const,
  /** The address the recording's video plays and downloads from; below the recording entries. */
  recordingMediaUrl: (id: string) => ["recording", id, "media-url"] as const,
  trackingStatus: (trackingKey: string) => ["status-tracking", trackingKey] as const,
  integrations: () => ["integrations"] as const,
  /**
   * Prefix of the connector forms' pickers. Outside the list's prefix on purpose: the list is
   * refetched after every connector change and deep link, which must not reload open pickers.
   */
  integrationPickers: () => ["integration-picker"] as const,
  /** One picker's options: the GET path it lists and the parent choice it depends on. */
  integrationPicker: (path: string, parent = "") => ["integration-picker", path, parent] as const,
  /** Prefix of every folder page: invalidated by each folder change and assignment. */
  folders: () => ["folders"] as const,
  foldersPage: (params: FolderListParams) => ["folders", params] as const,
  /** All the user's tags, shared by every tag row, dialog and the settings section. */
  tags: () => ["tags"] as const,
  /** The user's meeting statistics; the two empty parts stand for a range no screen sets yet. */
  insights: () => ["insights", "", ""] as const,
  /** The plan's limits and what has been used of them. */
  usage: () => ["usage"] as const,
  /** The user's current plan, as the subscription view shows it. */
  subscription: () => ["subscription", "current"] as const,
} as const;

export type QueryKeyName = keyof typeof queryKeys;
export type AppQueryKey = ReturnType<(typeof queryKeys)[QueryKeyName]>;

// The cache itself takes only these keys, so a key written by hand elsewhere fails to compile.
declare module "@tanstack/react-query" {
  interface Register {
    queryKey: AppQueryKey;
  }
}

// Which recordings just finished or failed, from two sources: the recordings the screens' own
// queries bring into the cache, and the summary follow-ups (the meeting screen's and the
// upload's), which poll outside the cache. A recording told by both is told once.
import type { Query, QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../lib/api/keys";
import { normalizeRecordingStatus, type RecordingState } from "../library";

export type StatusNotification = "summaryReady" | "recordingFailed";

/** What a summary follow-up learnt of the recording it follows. */
export interface SummaryOutcome {
  outcome: "success" | "failed";
  /** The summarisation's tracking key, when the follow-up has one. */
  trackingKey?: string;
}

const outcomeListeners = new Set<(outcome: SummaryOutcome) => void>();

/** Called by the summary follow-ups when a summary ends; heard while a watch runs. */
export function reportSummaryOutcome(outcome: SummaryOutcome): void {
  for (const listener of outcomeListeners) listener(outcome);
}

interface SeenRecord {
  identity: string;
  state: RecordingState;
  name: string | undefined;
  trackingKey: string | undefined;
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const text = (value: unknown) => (typeof value === "string" ? value : undefined);

function readRecord(value: unknown): SeenRecord | undefined {
  if (!isObject(value) || typeof value.status !== "string") return undefined;
  const id = typeof value.id === "number" ? String(value.id) : text(value.id);
  const identity = id ?? text(value.key);
  if (identity === undefined) return undefined;
  return {
    identity,
    state: normalizeRecordingStatus(value.status),
    name: text(value.name),
    trackingKey: text(value.lastStatusTrackingKey) || undefined,
  };
}

/** A page of a list is cached as {items, total}; a detail entry as the record itself. */
function recordsOf(data: unknown): SeenRecord[] {
  const values = Array.isArray(data)
    ? data
    : isObject(data) && Array.isArray(data.items)
      ? data.items
      : [data];
  return values.map(readRecord).filter((r): r is SeenRecord => r !== undefined);
}

const RECORDING_ROOTS = new Set<unknown>([
  queryKeys.recordings()[0],
  queryKeys.recordingEntries()[0],
]);

/** The recordings pages and the single-recording entries; nothing below a recording's entry. */
function isRecordingQuery(query: Query): boolean {
  const key: readonly unknown[] = query.queryKey;
  if (!RECORDING_ROOTS.has(key[0])) return false;
  return key[0] === queryKeys.recordings()[0] || key.length === 2;
}

function transition(
  before: RecordingState | undefined,
  after: RecordingState,
): StatusNotification | undefined {
  if (before === undefined || before === after) return undefined;
  if (after === "failed") return "recordingFailed";
  if (before === "in_progress" && after === "ready") return "summaryReady";
  return undefined;
}

const OUTCOME_STATE: Record<SummaryOutcome["outcome"], RecordingState> = {
  success: "ready",
  failed: "failed",
};

/**
 * Watches until the returned function is called. `notify` gets the kind and the recording's
 * name when known. Statuses seen before the watch starts are only remembered.
 */
export function watchRecordingStatuses(
  client: QueryClient,
  notify: (kind: StatusNotification, name: string | undefined) => void,
): () => void {
  const cache = client.getQueryCache();
  const states = new Map<string, RecordingState>();
  // The end each summarisation was last told with, by its tracking key, from either source.
  const told = new Map<string, RecordingState>();

  const tell = (
    kind: StatusNotification,
    state: RecordingState,
    trackingKey: string | undefined,
    name: string | undefined,
  ) => {
    if (trackingKey !== undefined) {
      if (told.get(trackingKey) === state) return;
      told.set(trackingKey, state);
    }
    notify(kind, name);
  };

  const look = (record: SeenRecord, quiet: boolean) => {
    const before = states.get(record.identity);
    states.set(record.identity, record.state);
    if (quiet) return;
    const kind = transition(before, record.state);
    if (kind) tell(kind, record.state, record.trackingKey, record.name);
  };

  for (const query of cache.getAll()) {
    if (isRecordingQuery(query)) for (const r of recordsOf(query.state.data)) look(r, true);
  }

  const unsubscribe = cache.subscribe((event) => {
    if (event.type !== "updated" || !isRecordingQuery(event.query)) return;
    for (const r of recordsOf(event.query.state.data)) look(r, false);
  });

  /** A name for a follow-up's recording: a cached record with its tracking key. */
  const nameOf = (trackingKey: string | undefined) => {
    if (trackingKey === undefined) return undefined;
    for (const query of cache.getAll()) {
      if (!isRecordingQuery(query)) continue;
      const found = recordsOf(query.state.data).find(
        (r) => r.trackingKey === trackingKey && r.name?.trim(),
      );
      if (found) return found.name;
    }
    return undefined;
  };

  const onOutcome = ({ outcome, trackingKey }: SummaryOutcome) => {
    const state = OUTCOME_STATE[outcome];
    tell(
      outcome === "success" ? "summaryReady" : "recordingFailed",
      state,
      trackingKey,
      nameOf(trackingKey),
    );
  };
  outcomeListeners.add(onOutcome);

  return () => {
    unsubscribe();
    outcomeListeners.delete(onOutcome);
  };
}

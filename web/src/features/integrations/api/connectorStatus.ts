// Readers of the status the service keeps in a connector's `moreInformation`: re-authorisation,
// the connected account, the last delivery and test, and the activity log.
import { compact, isRecord, readId, readList, readOneOf, readText } from "../../../lib/api/decode";
import { isPlaceholderType, keyStemOfName } from "../catalogue";
import type { ConnectorRecord } from "./fetchIntegrations";

export type DeliveryOutcome = "ok" | "error";
const OUTCOMES: readonly DeliveryOutcome[] = ["ok", "error"];

/** A stored last delivery or last test, and the panel's own test result. */
export interface DeliveryRecord {
  status: DeliveryOutcome;
  at: string;
  artifactUrl?: string;
  artifactLabel?: string;
  errorMessage?: string;
}

export type ActivityKind = "delivery" | "test";
const ACTIVITY_KINDS: readonly ActivityKind[] = ["delivery", "test"];

export interface ActivityEntry extends DeliveryRecord {
  kind: ActivityKind;
}

export interface ConnectedAs {
  email?: string;
  name?: string;
  workspace?: string;
  accountId?: string | number;
}

const moreInformation = (record: ConnectorRecord): Record<string, unknown> | undefined =>
  record.userConnector?.moreInformation;

export const isConnected = (record: ConnectorRecord): boolean =>
  record.userConnector?.isConnected === true;

/** The card, banners and drawer take any true-ish value as a need to reconnect. */
export const needsReauth = (record: ConnectorRecord): boolean =>
  Boolean(moreInformation(record)?.needsReauth);

/** The sidebar's count is stricter: connected, and the flag exactly true. */
export const countsAsNeedingReauth = (record: ConnectorRecord): boolean =>
  isConnected(record) && moreInformation(record)?.needsReauth === true;

export function readConnectedAs(record: ConnectorRecord): ConnectedAs | undefined {
  const value = moreInformation(record)?.connectedAs;
  if (!isRecord(value)) return undefined;
  return compact({
    email: readText(value.email),
    name: readText(value.name),
    workspace: readText(value.workspace),
    accountId: readId(value.accountId),
  });
}

/** Status and time are what a delivery line shows; a record lacking either is no record. */
export function decodeDeliveryRecord(value: unknown): DeliveryRecord | undefined {
  if (!isRecord(value)) return undefined;
  const status = readOneOf(OUTCOMES, value.status);
  const at = readText(value.at);
  if (status === undefined || at === undefined) return undefined;
  return compact({
    status,
    at,
    artifactUrl: readText(value.artifactUrl),
    artifactLabel: readText(value.artifactLabel),
    errorMessage: readText(value.errorMessage),
  });
}

function storedRecord(
  record: ConnectorRecord,
  suffix: "LastDelivery" | "LastTest",
): DeliveryRecord | undefined {
  const info = moreInformation(record);
  const stem = keyStemOfName(record.name);
  if (!info || stem === undefined) return undefined;
  return decodeDeliveryRecord(info[stem + suffix]);
}

export const lastDelivery = (record: ConnectorRecord) => storedRecord(record, "LastDelivery");
export const lastTest = (record: ConnectorRecord) => storedRecord(record, "LastTest");

export const hasFailedDelivery = (record: ConnectorRecord): boolean =>
  lastDelivery(record)?.status === "error";

/** An entry of another kind or status, or without a text `at`, is dropped. */
function decodeActivityEntry(value: unknown): ActivityEntry | undefined {
  if (!isRecord(value)) return undefined;
  const kind = readOneOf(ACTIVITY_KINDS, value.kind);
  const status = readOneOf(OUTCOMES, value.status);
  const at = readText(value.at);
  if (kind === undefined || status === undefined || at === undefined) return undefined;
  return compact({
    kind,
    status,
    at,
    artifactUrl: readText(value.artifactUrl),
    artifactLabel: readText(value.artifactLabel),
    errorMessage: readText(value.errorMessage),
  });
}

export const readActivityLog = (record: ConnectorRecord): ActivityEntry[] =>
  readList(moreInformation(record)?.iv2ActivityLog, decodeActivityEntry) ?? [];

/**
 * The moment of an `at` text, for ordering. Texts differ in fractions and offsets, so comparing
 * them as texts misorders ("…00.5Z" before "…00Z"); one that is no time sorts as the oldest.
 */
function momentOf(at: string): number {
  const time = Date.parse(at);
  return Number.isNaN(time) ? Number.NEGATIVE_INFINITY : time;
}

/** Newest first; equal moments keep their order. */
export const newestFirst = (a: { at: string }, b: { at: string }): number => {
  const [x, y] = [momentOf(a.at), momentOf(b.at)];
  return x === y ? 0 : y > x ? 1 : -1;
};

export interface RecentActivityRow {
  record: ConnectorRecord;
  entry: ActivityEntry;
}

/**
 * The page's recent activity: every real record's log entries, newest first. Without any log,
 * the newer of each record's last delivery and last test stands in.
 */
export function recentActivity(records: ConnectorRecord[], limit = 10): RecentActivityRow[] {
  const real = records.filter((record) => !isPlaceholderType(record.type));
  let rows = real.flatMap((record) => readActivityLog(record).map((entry) => ({ record, entry })));
  if (rows.length === 0) {
    rows = real.flatMap((record): RecentActivityRow[] => {
      const delivery = lastDelivery(record);
      const test = lastTest(record);
      const candidates: ActivityEntry[] = [
        ...(delivery ? [{ ...delivery, kind: "delivery" as const }] : []),
        ...(test ? [{ ...test, kind: "test" as const }] : []),
      ];
      const newer = candidates.sort(newestFirst)[0];
      return newer ? [{ record, entry: newer }] : [];
    });
  }
  return rows.sort((a, b) => newestFirst(a.entry, b.entry)).slice(0, limit);
}

/** Who needs the user: connectors to reconnect, and healthy-looking ones whose delivery failed. */
export function attentionOf(records: readonly ConnectorRecord[]) {
  const needingReauth = records.filter(countsAsNeedingReauth);
  const failedDeliveries = records.filter(
    (record) => isConnected(record) && !countsAsNeedingReauth(record) && hasFailedDelivery(record),
  );
  return { needingReauth, failedDeliveries };
}

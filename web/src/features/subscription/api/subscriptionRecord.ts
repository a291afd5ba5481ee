// The user's plan as the subscription service answers it.
import { envelopeData, isRecord, readFlag, readId, readText } from "../../../lib/api/decode";

export interface Subscription {
  id: string | number;
  status?: string;
  cancelAtPeriodEnd: boolean;
  plan?: { name?: string; tier?: string };
  planVariant?: { interval?: string };
  subscriptionAt?: string;
  createdAt?: string;
  currentPeriodEnd?: string;
}

function readPart<T extends string>(value: unknown, members: readonly T[]) {
  if (!isRecord(value)) return undefined;
  const out: Partial<Record<T, string>> = {};
  for (const m of members) {
    const text = readText(value[m]);
    if (text !== undefined) out[m] = text;
  }
  return out;
}

/** The record of a parsed good answer: its `data`, else the answer itself; null without an id. */
export function decodeSubscription(body: unknown): Subscription | null {
  const record = envelopeData(body) ?? body;
  if (!isRecord(record)) return null;
  const id = readId(record.id);
  if (id === undefined || id === "") return null;
  const out: Subscription = { id, cancelAtPeriodEnd: readFlag(record.cancelAtPeriodEnd) ?? false };
  const status = readText(record.status);
  if (status !== undefined) out.status = status;
  const plan = readPart(record.plan, ["name", "tier"] as const);
  if (plan) out.plan = plan;
  const planVariant = readPart(record.planVariant, ["interval"] as const);
  if (planVariant) out.planVariant = planVariant;
  for (const m of ["subscriptionAt", "createdAt", "currentPeriodEnd"] as const) {
    const text = readText(record[m]);
    if (text !== undefined) out[m] = text;
  }
  return out;
}

// The account's connector list: the one request for it and the query every screen shares.
import { apiGet } from "../../../lib/api/client";
import { envelopeData, isRecord, readText } from "../../../lib/api/decode";
import { config } from "../../../lib/settings";
import { requestFailure } from "./requestFailure";

/** Connectors change rarely; every screen that changes one invalidates the list. */
export const INTEGRATIONS_CACHE_MS = 300_000;

export interface UserConnector {
  isConnected?: boolean;
  moreInformation?: Record<string, unknown>;
}

/** One connector as the service lists it; only these members are read. */
export interface ConnectorRecord {
  type: string;
  name: string;
  description?: string;
  userConnector?: UserConnector;
}

function decodeConnector(value: unknown): ConnectorRecord | undefined {
  if (!isRecord(value)) return undefined;
  const type = readText(value.type);
  if (type === undefined) return undefined;
  const record: ConnectorRecord = { type, name: readText(value.name) ?? "" };
  const description = readText(value.description);
  if (description !== undefined) record.description = description;
  if (isRecord(value.userConnector)) {
    const user = value.userConnector;
    record.userConnector = {
      isConnected: user.isConnected === true,
      ...(isRecord(user.moreInformation) ? { moreInformation: user.moreInformation } : {}),
    };
  }
  return record;
}

/** The list under `data`; an absent list is empty and an entry without a type is dropped. */
export function decodeIntegrations(body: unknown): ConnectorRecord[] {
  const data = envelopeData(body);
  const list = isRecord(data) ? data.list : undefined;
  if (!Array.isArray(list)) return [];
  return list.flatMap((entry) => decodeConnector(entry) ?? []);
}

export async function fetchIntegrations(fallbackMessage: string): Promise<ConnectorRecord[]> {
  const response = await apiGet(`${config().AUTH_API_BASE_URL}/integrations`);
  if (!response.ok) throw await requestFailure(response, fallbackMessage);
  return decodeIntegrations(await response.json().catch(() => ({})));
}

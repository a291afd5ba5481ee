import { useMemo } from "react";
import {
  isConnected,
  needsReauth,
  readConnectedAs,
  useIntegrations,
  type ConnectorRecord,
} from "../integrations";

export type EmailConnectorType = "gmail" | "outlook_email";

export interface EmailConnector {
  type: EmailConnectorType;
  name: string;
  email?: string;
  needsReauth: boolean;
}

const isEmailType = (type: string): type is EmailConnectorType =>
  type === "gmail" || type === "outlook_email";

/** The connected mail connectors among the account's connectors. */
export function toEmailConnectors(records: readonly ConnectorRecord[]): EmailConnector[] {
  return records.flatMap((record): EmailConnector[] => {
    if (!isEmailType(record.type) || !isConnected(record)) return [];
    const email = readConnectedAs(record)?.email;
    return [
      {
        type: record.type,
        name: record.name,
        ...(email ? { email } : {}),
        needsReauth: needsReauth(record),
      },
    ];
  });
}

export function useEmailConnectors() {
  const { integrations, isLoading } = useIntegrations();
  const connectors = useMemo(() => toEmailConnectors(integrations), [integrations]);
  return { connectors, loading: isLoading };
}

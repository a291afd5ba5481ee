import { useMemo } from "react";
import { attentionOf } from "./connectorStatus";
import { useIntegrations } from "./useIntegrations";

/** The connectors the rail's badge counts, from the shared connector list. */
export function useIntegrationAttention() {
  const { integrations, isLoading } = useIntegrations();
  const attention = useMemo(() => attentionOf(integrations), [integrations]);
  return { integrations, ...attention, loading: isLoading };
}

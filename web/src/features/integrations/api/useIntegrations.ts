import { useQuery } from "@tanstack/react-query";
import { useTranslation } from "react-i18next";
import { queryKeys } from "../../../lib/api/keys";
import {
  fetchIntegrations,
  INTEGRATIONS_CACHE_MS,
  type ConnectorRecord,
} from "./fetchIntegrations";

const NO_CONNECTORS: ConnectorRecord[] = [];

/** The connector list (empty while it loads), shared by every screen that shows connectors. */
export function useIntegrations() {
  const { t } = useTranslation();
  const query = useQuery({
    queryKey: queryKeys.integrations(),
    queryFn: () => fetchIntegrations(t("toast_integration_fetch_failed")),
    staleTime: INTEGRATIONS_CACHE_MS,
    gcTime: INTEGRATIONS_CACHE_MS,
  });
  return {
    integrations: query.data ?? NO_CONNECTORS,
    isLoading: query.isLoading,
    error: query.error,
    refetch: query.refetch,
  };
}

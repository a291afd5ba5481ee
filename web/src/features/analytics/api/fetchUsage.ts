// The plan, its limits and what has been used of them.
import { useQuery } from "@tanstack/react-query";
import { translate } from "../../../i18n";
import { apiGet } from "../../../lib/api/client";
import { queryKeys } from "../../../lib/api/keys";
import { decodeUsage, type Usage } from "./insightsRecord";
import { requireInsightsService, throwInsightsError } from "./insightsService";
import { INSIGHTS_CACHE_MS, queryView, type QueryView } from "./queryView";

export async function fetchUsage(): Promise<Usage> {
  const base = requireInsightsService();
  const response = await apiGet(`${base}/usage/me`);
  if (!response.ok) await throwInsightsError(response, translate("analytics_error_load_usage"));
  return decodeUsage(await response.json());
}

export function useUsage(): QueryView<Usage> {
  return queryView(
    useQuery({
      queryKey: queryKeys.usage(),
      queryFn: fetchUsage,
      staleTime: INSIGHTS_CACHE_MS,
      gcTime: INSIGHTS_CACHE_MS,
    }),
  );
}

// The user's meeting statistics, ready-computed by the insights service.
import { useQuery } from "@tanstack/react-query";
import { translate } from "../../../i18n";
import { apiGet } from "../../../lib/api/client";
import { queryKeys } from "../../../lib/api/keys";
import { decodeInsights, type Insights } from "./insightsRecord";
import { requireInsightsService, throwInsightsError } from "./insightsService";
import { INSIGHTS_CACHE_MS, queryView, type QueryView } from "./queryView";

export async function fetchInsights(): Promise<Insights> {
  const base = requireInsightsService();
  const response = await apiGet(`${base}/insights/me`);
  if (!response.ok) await throwInsightsError(response, translate("analytics_error_load_insights"));
  return decodeInsights(await response.json());
}

export function useInsights(): QueryView<Insights> {
  return queryView(
    useQuery({
      queryKey: queryKeys.insights(),
      queryFn: fetchInsights,
      staleTime: INSIGHTS_CACHE_MS,
      gcTime: INSIGHTS_CACHE_MS,
    }),
  );
}

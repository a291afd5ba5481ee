// The signed-in user's current plan.
import { useQuery } from "@tanstack/react-query";
import { translate } from "../../../i18n";
import { apiGet, readErrorBody } from "../../../lib/api/client";
import { queryKeys } from "../../../lib/api/keys";
import { config } from "../../../lib/settings";
import { decodeSubscription, type Subscription } from "./subscriptionRecord";

export const SUBSCRIPTION_FRESH_MS = 60_000;

/** Null when the user has no subscription; fails when the service could not say. */
export async function fetchSubscription(): Promise<Subscription | null> {
  const response = await apiGet(`${config().SUBSCRIPTION_API_BASE_URL}/subscriptions/`);
  if (response.status === 404) return null;
  if (!response.ok) {
    const body = await readErrorBody(response);
    const said = [body.error, body.message].find((v) => typeof v === "string" && v);
    throw new Error(
      (said as string | undefined) ?? `Failed to fetch subscription (HTTP ${response.status})`,
    );
  }
  let body: unknown;
  try {
    body = await response.json();
  } catch {
    // A good status with a body nobody can read says nothing about the plan: not "none".
    throw new Error(translate("settings_subscription_unreadable_answer"));
  }
  return decodeSubscription(body);
}

export function useSubscription() {
  return useQuery({
    queryKey: queryKeys.subscription(),
    queryFn: fetchSubscription,
    staleTime: SUBSCRIPTION_FRESH_MS,
    retry: 1,
  });
}

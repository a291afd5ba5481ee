// How the subscription view words a plan: its name, status badge, billing cycle and dates.
import type { TFunction } from "i18next";
import type { ChipTone } from "../../components/ui/chip";
import { formatLocalDate } from "../../lib/format";
import type { Subscription } from "./api/subscriptionRecord";

export interface StatusBadge {
  tone: ChipTone;
  label: string;
}

const upper = (text: string | undefined) => (text ?? "").toUpperCase();

/** A plan that ends when its period does, unless it already ended. */
const endsAtPeriodClose = (s: Subscription) =>
  s.cancelAtPeriodEnd && upper(s.status) !== "CANCELED" && upper(s.status) !== "EXPIRED";

export function subscriptionStatusBadge(s: Subscription, t: TFunction): StatusBadge {
  if (endsAtPeriodClose(s))
    return { tone: "orange", label: t("settings_subscription_status_ends_at_period_close") };
  const status = upper(s.status).trim();
  switch (status) {
    case "ACTIVE":
      return { tone: "success", label: t("settings_subscription_status_active") };
    case "TRIALING":
      return { tone: "info", label: t("settings_subscription_status_trial") };
    case "CANCELED":
      return { tone: "danger", label: t("settings_subscription_status_canceled") };
    case "PAST_DUE":
      return { tone: "orange", label: t("settings_subscription_status_past_due") };
    case "EXPIRED":
      return { tone: "neutral", label: t("settings_subscription_status_expired") };
    case "":
      return { tone: "yellow", label: t("settings_subscription_status_unknown") };
    default:
      return { tone: "yellow", label: status };
  }
}

export function planName(s: Subscription, t: TFunction): string {
  const name = s.plan?.name?.trim();
  if (name) return name;
  const tier = s.plan?.tier?.trim();
  if (tier) return tier.charAt(0).toUpperCase() + tier.slice(1).toLowerCase();
  return t("settings_subscription_plan_unknown");
}

export function billingCycle(s: Subscription, t: TFunction): string {
  const interval = s.planVariant?.interval;
  if (interval === "yearly") return t("settings_subscription_billing_annual");
  if (interval === "monthly") return t("settings_subscription_billing_monthly");
  return "—";
}

/** A date in the system's short form (or `locale`'s); "—" when missing or unreadable. */
export const shortDate = (value: string | undefined, locale?: string) =>
  formatLocalDate(value, locale) || "—";

/** The three rows under the plan: label and value. */
export function subscriptionRows(
  s: Subscription,
  t: TFunction,
  locale?: string,
): [string, string][] {
  const ending = s.cancelAtPeriodEnd && upper(s.status) !== "CANCELED";
  return [
    [t("settings_subscription_billing_cycle"), billingCycle(s, t)],
    [t("settings_subscription_started_on"), shortDate(s.subscriptionAt ?? s.createdAt, locale)],
    [
      t(ending ? "settings_subscription_access_ends" : "settings_subscription_next_billing"),
      shortDate(s.currentPeriodEnd, locale),
    ],
  ];
}

import { ExternalLink, Loader2 } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Chip } from "../../../components/ui/chip";
import { PageHeading } from "../../../components/ui/pageHeading";
import { errorText } from "../../../lib/errorText";
import { openUrl } from "../../../lib/native";
import { subscriptionWebUrl } from "../../../lib/webPages";
import { useSubscription } from "../api/fetchSubscription";
import type { Subscription } from "../api/subscriptionRecord";
import { planName, subscriptionRows, subscriptionStatusBadge } from "../subscriptionDetails";

async function openInWebApp() {
  const url = subscriptionWebUrl();
  try {
    await openUrl(url);
  } catch (error) {
    console.error("Failed to open subscription page:", error);
    window.open(url, "_blank", "noopener,noreferrer");
  }
}

function Details({ subscription }: { subscription: Subscription }) {
  const { t } = useTranslation();
  const badge = subscriptionStatusBadge(subscription, t);
  return (
    <div data-testid="subscription-details">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <p className="text-xs font-medium tracking-wide text-neutral-500 uppercase">
            {t("settings_subscription_current_plan")}
          </p>
          <p className="mt-1 text-xl font-semibold" data-testid="subscription-plan">
            {planName(subscription, t)}
          </p>
        </div>
        <Chip tone={badge.tone} label={badge.label} className="text-sm" />
      </div>
      <dl className="mt-5 grid gap-3 sm:grid-cols-3">
        {subscriptionRows(subscription, t).map(([label, value]) => (
          <div key={label} className="rounded-lg bg-neutral-50 p-3 dark:bg-neutral-800/60">
            <dt className="text-xs text-neutral-500">{label}</dt>
            <dd className="mt-1 text-sm font-medium">{value}</dd>
          </div>
        ))}
      </dl>
    </div>
  );
}

function CardContent() {
  const { t } = useTranslation();
  const query = useSubscription();
  if (query.isPending)
    return (
      <div className="flex items-center gap-2 text-sm text-neutral-500" role="status">
        <Loader2 className="h-4 w-4 animate-spin" aria-hidden />
        {t("settings_subscription_loading")}
      </div>
    );
  if (query.isError)
    return (
      <div
        role="alert"
        className="rounded-lg border border-red-200 bg-red-50 p-4 text-sm text-red-800 dark:border-red-800 dark:bg-red-950 dark:text-red-200"
      >
        <p className="font-semibold">{t("settings_subscription_load_failed_title")}</p>
        <p className="mt-1" data-testid="subscription-error">
          {errorText(query.error, t("settings_subscription_unknown_error"))}
        </p>
        <Button
          variant="outline"
          size="sm"
          className="mt-3"
          disabled={query.isFetching}
          onClick={() => void query.refetch()}
        >
          {t("settings_subscription_try_again")}
        </Button>
      </div>
    );
  if (!query.data)
    return (
      <div className="rounded-lg border border-dashed border-neutral-300 p-6 text-center dark:border-neutral-700">
        <p className="font-semibold">{t("settings_subscription_none_title")}</p>
        <p className="mt-1 text-sm text-neutral-500">
          {t("settings_subscription_none_description")}
        </p>
      </div>
    );
  return <Details subscription={query.data} />;
}

/** The user's current plan and the way to the web app, where it is changed. */
export function SubscriptionView() {
  const { t } = useTranslation();
  return (
    <div className="space-y-6">
      <PageHeading
        title={t("settings_subscription_title")}
        subtitle={t("settings_subscription_subtitle")}
      />
      <section className="rounded-xl border border-neutral-200 bg-white p-6 dark:border-neutral-800 dark:bg-neutral-900">
        <CardContent />
        <div className="mt-6 flex flex-wrap items-center justify-between gap-3 rounded-lg border border-blue-200 bg-blue-50 p-4 text-sm text-blue-900 dark:border-blue-800 dark:bg-blue-950 dark:text-blue-100">
          <p>{t("settings_subscription_web_callout")}</p>
          <Button variant="outline" size="sm" onClick={() => void openInWebApp()}>
            <ExternalLink className="h-4 w-4" aria-hidden />
            {t("settings_subscription_open_in_web")}
          </Button>
        </div>
      </section>
    </div>
  );
}

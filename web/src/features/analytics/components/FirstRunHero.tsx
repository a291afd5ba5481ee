// Shown in place of the statistics to a user with no meetings and no connectors yet.
import { Sparkles, X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { Button } from "../../../components/ui/button";
import type { TranslationKey } from "../../../i18n";
import { paths } from "../../../lib/paths";
import type { FirstRunTier } from "../formulas";

const TIERS: Record<FirstRunTier, { title: TranslationKey; body: TranslationKey }> = {
  1: { title: "analytics_first_run_tier1_title", body: "analytics_first_run_tier1_body" },
  2: { title: "analytics_first_run_tier2_title", body: "analytics_first_run_tier2_body" },
  3: { title: "analytics_first_run_tier3_title", body: "analytics_first_run_tier3_body" },
};

const PREVIEWS: { title: TranslationKey; body: TranslationKey }[] = [
  {
    title: "analytics_first_run_preview_hours_title",
    body: "analytics_first_run_preview_hours_body",
  },
  {
    title: "analytics_first_run_preview_cadence_title",
    body: "analytics_first_run_preview_cadence_body",
  },
  {
    title: "analytics_first_run_preview_collaborators_title",
    body: "analytics_first_run_preview_collaborators_body",
  },
  {
    title: "analytics_first_run_preview_action_items_title",
    body: "analytics_first_run_preview_action_items_body",
  },
];

export function FirstRunHero({ tier, onDismiss }: { tier: FirstRunTier; onDismiss: () => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const words = TIERS[tier];
  return (
    <section
      aria-labelledby="analytics-first-run-title"
      className="relative rounded-xl border border-teal-200 bg-teal-50 p-6 dark:border-teal-900 dark:bg-teal-950/40"
    >
      <button
        type="button"
        aria-label={t("analytics_first_run_dismiss")}
        title={t("analytics_first_run_dismiss")}
        onClick={onDismiss}
        className="absolute top-3 right-3 rounded p-1 text-neutral-500 hover:bg-teal-100 dark:hover:bg-teal-900"
      >
        <X className="size-4" aria-hidden="true" />
      </button>
      <Sparkles className="mb-2 size-6 text-teal-600" aria-hidden="true" />
      <h2 id="analytics-first-run-title" className="text-lg font-semibold">
        {t(words.title)}
      </h2>
      <p className="mt-1 max-w-2xl text-sm text-neutral-700 dark:text-neutral-300">
        {t(words.body)}
      </p>
      <div className="mt-4 flex flex-wrap gap-2">
        <Button onClick={() => void navigate(paths.upload)}>
          {t("analytics_first_run_upload")}
        </Button>
        <Button variant="outline" onClick={() => void navigate(paths.integrations)}>
          {t("analytics_first_run_connect_calendar")}
        </Button>
      </div>
      <h3 className="mt-6 mb-2 text-sm font-medium">{t("analytics_first_run_preview_heading")}</h3>
      <ul className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
        {PREVIEWS.map((preview) => (
          <li
            key={preview.title}
            className="rounded-lg border border-teal-100 bg-white p-3 dark:border-teal-900 dark:bg-neutral-900"
          >
            <p className="text-sm font-medium">{t(preview.title)}</p>
            <p className="mt-1 text-xs text-neutral-500">{t(preview.body)}</p>
          </li>
        ))}
      </ul>
    </section>
  );
}

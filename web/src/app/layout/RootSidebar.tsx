import { useId } from "react";
import { BarChart3, LayoutDashboard, Mic, Plug, Upload, type LucideIcon } from "lucide-react";
import { useTranslation } from "react-i18next";
import { NavLink } from "react-router";
import { Tooltip } from "../../components/ui/tooltip";
import type { TranslationKey } from "../../i18n";
import { cn } from "../../lib/cn";
import { paths, type StaticPath } from "../../lib/paths";

interface RailEntry {
  label: TranslationKey;
  to: StaticPath;
  icon: LucideIcon;
}

const ENTRIES: readonly RailEntry[] = [
  { label: "sidebar_nav_dashboard", to: paths.dashboard, icon: LayoutDashboard },
  { label: "sidebar_nav_record_new_meeting", to: paths.meeting, icon: Mic },
  { label: "sidebar_nav_upload_past_meeting", to: paths.upload, icon: Upload },
  { label: "sidebar_nav_integrations", to: paths.integrations, icon: Plug },
  { label: "sidebar_nav_analytics", to: paths.analytics, icon: BarChart3 },
];

export interface IntegrationAlerts {
  /** Integrations that need re-authorisation. */
  reauth: number;
  /** Connected integrations with recent export errors. */
  deliveryErrors: number;
}

export function RootSidebar({
  alerts = { reauth: 0, deliveryErrors: 0 },
}: {
  alerts?: IntegrationAlerts;
}) {
  const { t } = useTranslation();
  const badgeId = useId();
  const badgeLabel =
    alerts.reauth > 0
      ? [
          t(alerts.reauth === 1 ? "iv2_sidebar_reauth_singular" : "iv2_sidebar_reauth_plural", {
            count: alerts.reauth,
          }),
          alerts.deliveryErrors > 0
            ? t(
                alerts.deliveryErrors === 1
                  ? "iv2_sidebar_delivery_singular"
                  : "iv2_sidebar_delivery_plural",
                {
                  count: alerts.deliveryErrors,
                },
              )
            : "",
        ]
          .filter(Boolean)
          .join(" ")
      : "";

  return (
    <nav className="flex w-16 shrink-0 flex-col items-center gap-2 border-r border-neutral-200 bg-white py-4 dark:border-neutral-800 dark:bg-neutral-950">
      {ENTRIES.map(({ label, to, icon: Icon }) => {
        const badge = to === paths.integrations && alerts.reauth > 0;
        return (
          <Tooltip key={to} side="right" content={t(label)}>
            <NavLink
              to={to}
              aria-label={t(label)}
              // The link's label hides its content: the badge reaches screen readers this way.
              aria-describedby={badge ? badgeId : undefined}
              className={({ isActive }) =>
                cn(
                  "relative flex h-10 w-10 items-center justify-center rounded-lg text-neutral-500 hover:bg-neutral-100 hover:text-neutral-900 dark:text-neutral-400 dark:hover:bg-neutral-800 dark:hover:text-white",
                  isActive && "bg-brand/15 text-neutral-900 dark:text-white",
                )
              }
            >
              <Icon className="h-5 w-5" aria-hidden />
              {badge ? (
                <span
                  title={badgeLabel}
                  className={cn(
                    "absolute -top-1 -right-1 flex items-center justify-center rounded-full bg-red-500 text-[10px] font-bold text-white",
                    alerts.reauth > 1 ? "h-4 min-w-4 px-1" : "h-2.5 w-2.5",
                  )}
                >
                  <span aria-hidden>{alerts.reauth > 1 ? alerts.reauth : null}</span>
                  <span id={badgeId} className="sr-only">
                    {badgeLabel}
                  </span>
                </span>
              ) : null}
            </NavLink>
          </Tooltip>
        );
      })}
    </nav>
  );
}

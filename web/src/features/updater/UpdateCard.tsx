// The settings screen's view of the updater: where it stands, and the check, install and
// changelog buttons.
import { CircleAlert, CircleCheck, Download, Loader2, RefreshCw } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Card } from "../../components/ui/card";
import { useToastActions } from "../../components/ui/toast";
import { cn } from "../../lib/cn";
import { openUrl } from "../../lib/native";
import { changelogUrl } from "../../lib/webPages";
import { useUpdaterState } from "./useUpdaterState";
import { checkForUpdates, installUpdate, type UpdaterState } from "./updaterStore";

function StatusLine({ state }: { state: UpdaterState }) {
  const { t } = useTranslation();
  let icon: ReactNode = null;
  let text: string;
  let tone = "text-neutral-600 dark:text-neutral-300";
  switch (state.kind) {
    case "idle":
      text = t("settings_about_updates_status_description");
      break;
    case "checking":
      icon = <Loader2 className="h-4 w-4 animate-spin" aria-hidden />;
      text = t("updater_settings_status_checking");
      break;
    case "up_to_date":
      icon = <CircleCheck className="h-4 w-4 text-green-600" aria-hidden />;
      text = t("updater_settings_status_up_to_date");
      break;
    case "available":
      icon = <Download className="h-4 w-4 text-brand" aria-hidden />;
      text = t("updater_settings_status_available", { version: state.update.version });
      break;
    case "error":
      icon = <CircleAlert className="h-4 w-4" aria-hidden />;
      tone = "text-red-600 dark:text-red-400";
      text = t(
        state.during === "install"
          ? "updater_settings_status_install_error"
          : "updater_settings_status_error",
      );
      break;
    case "installing":
      icon = state.installed ? (
        <CircleCheck className="h-4 w-4 text-green-600" aria-hidden />
      ) : (
        <Loader2 className="h-4 w-4 animate-spin" aria-hidden />
      );
      text = state.installed
        ? t("updater_restart_message", { version: state.update.version })
        : t("updater_settings_installing", { percent: Math.round(state.progress * 100) });
      break;
  }
  return (
    <p className={cn("flex items-center gap-2 text-sm", tone)} data-testid="update-status">
      {icon}
      <span>{text}</span>
    </p>
  );
}

export function UpdateCard() {
  const { t } = useTranslation();
  const toast = useToastActions();
  const state = useUpdaterState();
  const checking = state.kind === "checking";

  const openChangelog = () => {
    const url = changelogUrl();
    openUrl(url).catch((error: unknown) => {
      console.error("Failed to open URL:", url, error);
      toast.error(t("settings_about_toast_open_link_failed_title"), {
        description: t("settings_about_toast_open_link_failed_description"),
      });
    });
  };

  return (
    <Card title={t("settings_about_updates_title")}>
      <StatusLine state={state} />
      <div className="mt-4 flex flex-wrap gap-2">
        {state.kind === "available" ? (
          <Button variant="primary" size="sm" onClick={() => void installUpdate(state.update)}>
            {t("updater_banner_install_now")}
          </Button>
        ) : null}
        {state.kind !== "installing" ? (
          <Button
            variant="outline"
            size="sm"
            disabled={checking}
            onClick={() => void checkForUpdates()}
          >
            <RefreshCw className={cn("h-4 w-4", checking && "animate-spin")} aria-hidden />
            {t("updater_settings_check_button")}
          </Button>
        ) : null}
        <Button variant="ghost" size="sm" onClick={openChangelog}>
          {t("settings_about_updates_view_changelog")}
        </Button>
      </div>
    </Card>
  );
}

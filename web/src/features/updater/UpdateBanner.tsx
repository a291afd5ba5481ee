// The offer of a newer release in the window's top right corner, then the install's progress,
// then the note that a restart finishes it.
import { Download, X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { layers } from "../../components/ui/layers";
import { ProgressBar } from "../../components/ui/progressBar";
import { openUrl } from "../../lib/native";
import { changelogUrl } from "../../lib/webPages";
import { useUpdaterState } from "./useUpdaterState";
import { dismissUpdateVersion, installUpdate, isUpdateVersionDismissed } from "./updaterStore";

function CloseButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button
      type="button"
      aria-label={label}
      className="shrink-0 opacity-60 hover:opacity-100"
      onClick={onClick}
    >
      <X className="h-4 w-4" aria-hidden />
    </button>
  );
}

export function UpdateBanner() {
  const { t } = useTranslation();
  const state = useUpdaterState();
  // The restart note stays until the user closes it, however the install was started.
  const [restartNoteClosed, setRestartNoteClosed] = useState(false);

  if (state.kind !== "available" && state.kind !== "installing") return null;
  const offered = state.kind === "available" && !isUpdateVersionDismissed(state.update.version);
  const installing = state.kind === "installing" && !state.installed;
  const installed = state.kind === "installing" && state.installed && !restartNoteClosed;
  if (!offered && !installing && !installed) return null;
  const { update } = state;
  const percent = state.kind === "installing" ? Math.round(state.progress * 100) : 0;
  const later = () => dismissUpdateVersion(update.version);
  const installingText = t("updater_settings_installing", { percent });

  return (
    <div
      role="status"
      aria-live="polite"
      data-testid="update-banner"
      className="fixed top-4 right-4 w-[360px] max-w-[calc(100vw-2rem)] rounded-lg border border-neutral-200 bg-white p-4 text-neutral-900 shadow-lg dark:border-neutral-700 dark:bg-neutral-900 dark:text-neutral-100"
      style={{ zIndex: layers.banner }}
    >
      <div className="flex items-start gap-3">
        <Download className="mt-0.5 h-5 w-5 shrink-0 text-brand" aria-hidden />
        <div className="min-w-0 flex-1">
          <p className="font-medium">
            {installed ? t("updater_restart_title") : t("updater_banner_title")}
          </p>
          <p className="mt-1 text-sm opacity-90">
            {installed
              ? t("updater_restart_message", { version: update.version })
              : t("updater_banner_message", { version: update.version })}
          </p>
        </div>
        {offered ? <CloseButton label={t("updater_banner_later")} onClick={later} /> : null}
        {installed ? (
          <CloseButton label={t("common_close")} onClick={() => setRestartNoteClosed(true)} />
        ) : null}
      </div>
      {offered ? (
        <div className="mt-3 flex flex-wrap justify-end gap-2">
          <Button size="sm" variant="ghost" onClick={later}>
            {t("updater_banner_later")}
          </Button>
          <Button
            size="sm"
            variant="outline"
            onClick={() =>
              openUrl(changelogUrl()).catch((error: unknown) =>
                console.error("UpdateBanner: failed to open changelog", error),
              )
            }
          >
            {t("updater_banner_whats_new")}
          </Button>
          <Button size="sm" variant="primary" onClick={() => void installUpdate(update)}>
            {t("updater_banner_install_now")}
          </Button>
        </div>
      ) : null}
      {installing ? (
        <div className="mt-3 space-y-1">
          <ProgressBar label={installingText} percent={percent} />
          <p className="text-sm tabular-nums">{installingText}</p>
        </div>
      ) : null}
    </div>
  );
}

import { Minus, Plus } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { applyZoom, normaliseZoom, readStoredZoom, ZOOM_STEP } from "./zoom";

export function ZoomControl() {
  const { t } = useTranslation();
  const [factor, setFactor] = useState(readStoredZoom);

  useEffect(() => applyZoom(factor), [factor]);

  const percent = Math.round(factor * 100);
  const buttonClass =
    "flex h-8 w-8 items-center justify-center rounded-md text-white hover:bg-white/10 disabled:pointer-events-none disabled:opacity-40";
  return (
    <div
      role="group"
      aria-label={t("header_zoom_group_aria_label")}
      className="flex items-center gap-0.5 rounded-md bg-white/5 px-1"
    >
      <button
        type="button"
        className={buttonClass}
        aria-label={t("header_zoom_out")}
        title={t("header_zoom_out")}
        disabled={factor <= 0.501}
        onClick={() => setFactor((f) => normaliseZoom(f - ZOOM_STEP))}
      >
        <Minus className="h-4 w-4" aria-hidden />
      </button>
      <button
        type="button"
        className="min-w-12 rounded-md px-1 text-xs font-medium text-white tabular-nums hover:bg-white/10"
        aria-label={t("header_zoom_current_aria_label", { percent })}
        title={t("header_zoom_reset")}
        onClick={() => setFactor(1)}
      >
        {percent}%
      </button>
      <button
        type="button"
        className={buttonClass}
        aria-label={t("header_zoom_in")}
        title={t("header_zoom_in")}
        disabled={factor >= 1.999}
        onClick={() => setFactor((f) => normaliseZoom(f + ZOOM_STEP))}
      >
        <Plus className="h-4 w-4" aria-hidden />
      </button>
    </div>
  );
}

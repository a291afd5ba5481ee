import { Check, Monitor, Moon, Sun, type LucideIcon } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Card } from "../../../components/ui/card";
import type { TranslationKey } from "../../../i18n";
import { cn } from "../../../lib/cn";
import { SettingsSection } from "./SettingsSection";

export type ThemeOption = "light" | "dark" | "system";

const ACCENT = "#47E2BE";

const OPTIONS: {
  id: ThemeOption;
  label: TranslationKey;
  description: TranslationKey;
  icon: LucideIcon;
}[] = [
  {
    id: "light",
    label: "settings_appearance_light_label",
    description: "settings_appearance_light_description",
    icon: Sun,
  },
  {
    id: "dark",
    label: "settings_appearance_dark_label",
    description: "settings_appearance_dark_description",
    icon: Moon,
  },
  {
    id: "system",
    label: "settings_appearance_system_label",
    description: "settings_appearance_system_description",
    icon: Monitor,
  },
];

function PreviewHalf({ page, card }: { page: string; card: string }) {
  return (
    <div className="absolute inset-0 p-3" style={{ backgroundColor: page }}>
      <div className="h-full rounded-md p-2 shadow-sm" style={{ backgroundColor: card }}>
        <div className="h-1.5 w-1/2 rounded-full" style={{ backgroundColor: ACCENT }} />
        <div className="mt-2 h-1.5 w-3/4 rounded-full bg-neutral-400/40" />
        <div className="mt-1 h-1.5 w-2/3 rounded-full bg-neutral-400/40" />
      </div>
    </div>
  );
}

const LIGHT = { page: "#F3F4F7", card: "#FFFFFF" };
const DARK = { page: "#0F1115", card: "#1E2128" };

/** A small picture of a page in the theme; the system's is both, split diagonally. */
function ThemePreview({ id }: { id: ThemeOption }) {
  return (
    <div
      className="relative h-24 overflow-hidden rounded-lg border border-neutral-200 dark:border-neutral-700"
      aria-hidden
    >
      {id === "dark" ? <PreviewHalf {...DARK} /> : <PreviewHalf {...LIGHT} />}
      {id === "system" ? (
        <div
          className="absolute inset-0"
          style={{ clipPath: "polygon(100% 0, 100% 100%, 0 100%)" }}
        >
          <PreviewHalf {...DARK} />
        </div>
      ) : null}
    </div>
  );
}

/** The theme's three choices; `onChange` applies one at once. */
export function AppearanceTab({
  theme,
  onChange,
}: {
  theme: ThemeOption;
  onChange: (theme: ThemeOption) => void;
}) {
  const { t } = useTranslation();
  return (
    <SettingsSection
      title={t("settings_appearance_title")}
      subtitle={t("settings_appearance_subtitle")}
    >
      <Card title={t("settings_appearance_theme_heading")}>
        <div className="grid gap-3 sm:grid-cols-3">
          {OPTIONS.map(({ id, label, description, icon: Icon }) => {
            const current = id === theme;
            return (
              <button
                key={id}
                type="button"
                aria-pressed={current}
                onClick={() => onChange(id)}
                className={cn(
                  "relative cursor-pointer rounded-xl border-2 p-3 text-left transition-colors focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none",
                  current
                    ? "border-brand"
                    : "border-neutral-200 hover:border-neutral-300 dark:border-neutral-700",
                )}
              >
                <ThemePreview id={id} />
                <div className="mt-3 flex items-center gap-2 text-sm font-medium">
                  <Icon className="h-4 w-4" aria-hidden />
                  {t(label)}
                </div>
                <p className="mt-1 text-xs text-neutral-500">{t(description)}</p>
                {current ? (
                  <span className="absolute top-2 right-2 flex h-6 w-6 items-center justify-center rounded-full bg-brand text-black">
                    <Check className="h-4 w-4" aria-hidden />
                  </span>
                ) : null}
              </button>
            );
          })}
        </div>
      </Card>
    </SettingsSection>
  );
}

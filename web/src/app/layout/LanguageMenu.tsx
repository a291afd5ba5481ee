import { Check, ChevronDown } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { menuLanguage, type LanguageCode } from "../../i18n";
import { trackEvent } from "../../lib/analytics";
import { cn } from "../../lib/cn";
import { Flag } from "./flags";

export const MENU_LANGUAGES: readonly { code: LanguageCode; name: string }[] = [
  { code: "en", name: "English" },
  { code: "ee", name: "Eesti" },
  { code: "fr", name: "Français" },
  { code: "jp", name: "日本語" },
];

export function LanguageMenu({ className }: { className?: string }) {
  const { t, i18n } = useTranslation();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const current = menuLanguage(i18n.language);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("keydown", onKey);
    };
  }, [open]);

  const choose = (code: LanguageCode) => {
    setOpen(false);
    if (code === current) return;
    void i18n.changeLanguage(code);
    trackEvent("language_changed", { from: current, to: code });
  };

  return (
    <div ref={root} className={cn("relative", className)}>
      <button
        type="button"
        aria-label={t("header_locale_selector_aria_label")}
        aria-haspopup="listbox"
        aria-expanded={open}
        data-language={current}
        className="flex h-9 items-center gap-1 rounded-md px-2 text-white hover:bg-white/10"
        onClick={() => setOpen((v) => !v)}
      >
        <Flag code={current} />
        <ChevronDown className="h-3 w-3" aria-hidden />
      </button>
      {open ? (
        <ul
          role="listbox"
          aria-label={t("header_locale_listbox_aria_label")}
          className="absolute right-0 z-50 mt-1 w-40 overflow-hidden rounded-md border border-neutral-200 bg-white py-1 text-sm text-neutral-900 shadow-lg dark:border-neutral-700 dark:bg-neutral-900 dark:text-neutral-100"
        >
          {MENU_LANGUAGES.map(({ code, name }) => (
            <li key={code} role="option" aria-selected={code === current}>
              <button
                type="button"
                className="flex w-full items-center gap-2 px-3 py-2 text-left hover:bg-neutral-100 dark:hover:bg-neutral-800"
                onClick={() => choose(code)}
              >
                <Flag code={code} />
                <span className="flex-1">{name}</span>
                {code === current ? <Check className="h-4 w-4 text-brand" aria-hidden /> : null}
              </button>
            </li>
          ))}
        </ul>
      ) : null}
    </div>
  );
}

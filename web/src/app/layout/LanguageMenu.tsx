import { ChevronDown } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import {
  Menu,
  MenuContent,
  MenuRadioGroup,
  MenuRadioItem,
  MenuTrigger,
} from "../../components/ui/menu";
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

const isLanguage = (code: string): code is LanguageCode =>
  MENU_LANGUAGES.some((l) => l.code === code);

/**
 * The menu primitive gives arrow keys, type-ahead, focus return and Escape; Escape closes only
 * this list, also inside the slide-in menu. Presented as a list box of options because one
 * language is chosen from four.
 */
export function LanguageMenu({ className }: { className?: string }) {
  const { t, i18n } = useTranslation();
  const [open, setOpen] = useState(false);
  const current = menuLanguage(i18n.language);

  const choose = (code: string) => {
    if (!isLanguage(code) || code === current) return;
    void i18n.changeLanguage(code);
    trackEvent("language_changed", { from: current, to: code });
  };

  return (
    <div className={cn("relative", className)}>
      <Menu open={open} onOpenChange={setOpen}>
        <MenuTrigger
          aria-label={t("header_locale_selector_aria_label")}
          aria-haspopup="listbox"
          data-language={current}
          className="flex h-9 items-center gap-1 rounded-md px-2 text-white hover:bg-white/10 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none"
        >
          <Flag code={current} />
          <ChevronDown className="h-3 w-3" aria-hidden />
        </MenuTrigger>
        <MenuContent
          role="listbox"
          aria-labelledby={undefined}
          aria-label={t("header_locale_listbox_aria_label")}
          // The list is a layer above the slide-in menu: Escape closes the list alone.
          onEscapeKeyDown={(event) => event.stopPropagation()}
          className="w-40"
        >
          <MenuRadioGroup value={current} onValueChange={choose}>
            {MENU_LANGUAGES.map(({ code, name }) => (
              <MenuRadioItem key={code} value={code} role="option" aria-selected={code === current}>
                <Flag code={code} />
                <span className="flex-1">{name}</span>
              </MenuRadioItem>
            ))}
          </MenuRadioGroup>
        </MenuContent>
      </Menu>
    </div>
  );
}

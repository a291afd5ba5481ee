import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import { Check, ChevronDown } from "lucide-react";
import { useState } from "react";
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
      <DropdownMenu.Root open={open} onOpenChange={setOpen} modal={false}>
        <DropdownMenu.Trigger
          aria-label={t("header_locale_selector_aria_label")}
          aria-haspopup="listbox"
          data-language={current}
          className="flex h-9 items-center gap-1 rounded-md px-2 text-white hover:bg-white/10 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none"
        >
          <Flag code={current} />
          <ChevronDown className="h-3 w-3" aria-hidden />
        </DropdownMenu.Trigger>
        <DropdownMenu.Content
          role="listbox"
          aria-labelledby={undefined}
          aria-label={t("header_locale_listbox_aria_label")}
          align="end"
          sideOffset={4}
          // The list is a layer above the slide-in menu: Escape closes the list alone.
          onEscapeKeyDown={(event) => event.stopPropagation()}
          className="z-50 w-40 overflow-hidden rounded-md border border-neutral-200 bg-white py-1 text-sm text-neutral-900 shadow-lg dark:border-neutral-700 dark:bg-neutral-900 dark:text-neutral-100"
        >
          <DropdownMenu.RadioGroup value={current} onValueChange={choose}>
            {MENU_LANGUAGES.map(({ code, name }) => (
              <DropdownMenu.RadioItem
                key={code}
                value={code}
                role="option"
                aria-selected={code === current}
                className="flex w-full cursor-default items-center gap-2 px-3 py-2 text-left outline-none hover:bg-neutral-100 data-[highlighted]:bg-neutral-100 dark:hover:bg-neutral-800 dark:data-[highlighted]:bg-neutral-800"
              >
                <Flag code={code} />
                <span className="flex-1">{name}</span>
                <DropdownMenu.ItemIndicator>
                  <Check className="h-4 w-4 text-brand" aria-hidden />
                </DropdownMenu.ItemIndicator>
              </DropdownMenu.RadioItem>
            ))}
          </DropdownMenu.RadioGroup>
        </DropdownMenu.Content>
      </DropdownMenu.Root>
    </div>
  );
}

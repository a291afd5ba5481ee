import { Headset, Mail, MessageCircle } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { openUrl } from "../../lib/native";
import { config } from "../../lib/settings";

export function whatsappLink(phone: string): string {
  return `https://wa.me/${phone.replace(/\D/g, "")}`;
}

export function SupportPanel() {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [open]);

  const openAndClose = async (url: string, failure: string) => {
    try {
      await openUrl(url);
    } catch (error) {
      console.error(failure, error);
    }
    setOpen(false);
  };

  const itemClass =
    "flex w-full items-center gap-2 rounded-md px-3 py-2 text-left text-sm hover:bg-neutral-100 dark:hover:bg-neutral-800";
  return (
    <div ref={root} className="relative">
      <button
        type="button"
        aria-label={t("header_support_panel_title")}
        aria-expanded={open}
        className="flex h-9 w-9 items-center justify-center rounded-md text-white hover:bg-white/10"
        onClick={() => setOpen((v) => !v)}
      >
        <Headset className="h-5 w-5" aria-hidden />
      </button>
      {open ? (
        <div className="absolute right-0 z-50 mt-2 w-60 rounded-lg border border-neutral-200 bg-white p-2 text-neutral-900 shadow-lg dark:border-neutral-700 dark:bg-neutral-900 dark:text-neutral-100">
          <p className="px-3 pt-1 pb-2 text-sm font-semibold">{t("header_support_panel_title")}</p>
          <button
            type="button"
            className={itemClass}
            onClick={() =>
              void openAndClose(`mailto:${config().SUPPORT_EMAIL}`, "Failed to open mailto:")
            }
          >
            <Mail className="h-4 w-4" aria-hidden />
            {t("header_support_email")}
          </button>
          <button
            type="button"
            className={itemClass}
            onClick={() =>
              void openAndClose(
                whatsappLink(config().SUPPORT_WHATSAPP_NUMBER),
                "Failed to open WhatsApp link:",
              )
            }
          >
            <MessageCircle className="h-4 w-4" aria-hidden />
            {t("header_support_whatsapp")}
          </button>
        </div>
      ) : null}
    </div>
  );
}

import { Headset, Mail, MessageCircle } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Menu, MenuContent, MenuItem, MenuLabel, MenuTrigger } from "../../components/ui/menu";
import { openUrl } from "../../lib/native";
import { config } from "../../lib/settings";

export function whatsappLink(phone: string): string {
  return `https://wa.me/${phone.replace(/\D/g, "")}`;
}

export function SupportPanel() {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);

  // The panel stays until the opener has answered, then closes.
  const openAndClose = async (url: string, failure: string) => {
    try {
      await openUrl(url);
    } catch (error) {
      console.error(failure, error);
    }
    setOpen(false);
  };

  return (
    <Menu open={open} onOpenChange={setOpen}>
      <MenuTrigger
        aria-label={t("header_support_panel_title")}
        className="flex h-9 w-9 items-center justify-center rounded-md text-white hover:bg-white/10"
      >
        <Headset className="h-5 w-5" aria-hidden />
      </MenuTrigger>
      <MenuContent sideOffset={8} className="w-60 rounded-lg p-2">
        <MenuLabel className="text-sm">{t("header_support_panel_title")}</MenuLabel>
        <MenuItem
          className="rounded-md"
          onSelect={(event) => {
            event.preventDefault();
            void openAndClose(`mailto:${config().SUPPORT_EMAIL}`, "Failed to open mailto:");
          }}
        >
          <Mail className="h-4 w-4" aria-hidden />
          {t("header_support_email")}
        </MenuItem>
        <MenuItem
          className="rounded-md"
          onSelect={(event) => {
            event.preventDefault();
            void openAndClose(
              whatsappLink(config().SUPPORT_WHATSAPP_NUMBER),
              "Failed to open WhatsApp link:",
            );
          }}
        >
          <MessageCircle className="h-4 w-4" aria-hidden />
          {t("header_support_whatsapp")}
        </MenuItem>
      </MenuContent>
    </Menu>
  );
}

import { LogOut, X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { NavLink } from "react-router";
import { Logo } from "../../components/Logo";
import { Drawer } from "../../components/ui/drawer";
import { ModalClose, ModalTitle } from "../../components/ui/modal";
import { useAuth } from "../../features/auth/authContext";
import { cn } from "../../lib/cn";
import { openUrl } from "../../lib/native";
import { config } from "../../lib/settings";
import { LanguageMenu } from "./LanguageMenu";
import { SLIDE_MENU_LINKS } from "./navigation";

export function SlideMenu({ open, onClose }: { open: boolean; onClose: () => void }) {
  const { t } = useTranslation();
  const { user, logout } = useAuth();
  const c = config();
  const outside = [
    { label: t("header_nav_privacy_policy"), url: c.PRIVACY_POLICY_LINK },
    { label: t("header_nav_terms_of_service"), url: c.TERM_CONDITION_LINK },
    { label: t("header_nav_faq"), url: `${c.WEB_BASE_URL}/en/faq` },
  ];
  const openOutside = async (url: string) => {
    try {
      await openUrl(url);
    } catch (error) {
      console.error("Failed to open URL:", error);
    }
    onClose();
  };

  return (
    <Drawer open={open} onClose={onClose} tone="chrome" noDescription>
      <div className="flex items-center justify-between border-b border-white/10 p-4">
        <Logo />
        <ModalTitle className="sr-only">{t("header_open_menu")}</ModalTitle>
        <ModalClose
          aria-label={t("header_close_menu")}
          className="rounded-md p-1 hover:bg-white/10"
        >
          <X className="h-5 w-5" aria-hidden />
        </ModalClose>
      </div>
      {user ? (
        <div className="flex items-center gap-3 border-b border-white/10 p-4">
          {typeof user.avatar === "string" && user.avatar ? (
            <img src={user.avatar} alt="" className="h-10 w-10 rounded-full object-cover" />
          ) : (
            <span className="flex h-10 w-10 items-center justify-center rounded-full bg-brand font-semibold text-black">
              {(user.fullName ?? user.email ?? "?").slice(0, 1).toUpperCase()}
            </span>
          )}
          <div className="min-w-0">
            <p className="truncate font-medium">{user.fullName}</p>
            <p className="truncate text-sm text-white/60">{user.email}</p>
          </div>
        </div>
      ) : null}
      <nav className="flex flex-col p-2">
        {SLIDE_MENU_LINKS.map((entry) => (
          <NavLink
            key={entry.to}
            to={entry.to}
            onClick={onClose}
            className={({ isActive }) =>
              cn(
                "rounded-md px-3 py-2 text-sm hover:bg-white/10",
                isActive && "bg-white/10 text-brand",
              )
            }
          >
            {t(entry.label)}
          </NavLink>
        ))}
      </nav>
      <div className="flex items-center justify-between border-t border-white/10 px-5 py-3 text-sm">
        <span>{t("header_language")}</span>
        <LanguageMenu />
      </div>
      <div className="flex flex-col border-t border-white/10 p-2">
        {outside.map((link) => (
          <button
            key={link.label}
            type="button"
            className="rounded-md px-3 py-2 text-left text-sm text-white/80 hover:bg-white/10"
            onClick={() => void openOutside(link.url)}
          >
            {link.label}
          </button>
        ))}
      </div>
      <div className="mt-auto border-t border-white/10 p-4">
        <button
          type="button"
          className="flex w-full items-center gap-2 rounded-md px-3 py-2 text-sm hover:bg-white/10"
          onClick={() => {
            void logout();
            onClose();
          }}
        >
          <LogOut className="h-4 w-4" aria-hidden />
          {t("header_logout")}
        </button>
      </div>
    </Drawer>
  );
}

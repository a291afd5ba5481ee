import { Menu, Plus, Settings } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Link, NavLink } from "react-router";
import { Logo } from "../../components/Logo";
import { Button, buttonVariants } from "../../components/ui/button";
import { useAuth } from "../../features/auth/authContext";
import { RecordingBadge } from "../../features/recording/RecordingBadge";
import { cn } from "../../lib/cn";
import { paths } from "../../lib/paths";
import { LanguageMenu } from "./LanguageMenu";
import { HEADER_LINKS } from "./navigation";
import { SlideMenu } from "./SlideMenu";
import { SupportPanel } from "./SupportPanel";
import { ZoomControl } from "./ZoomControl";

export function AppHeader() {
  const { t } = useTranslation();
  const { user, logout } = useAuth();
  const [menuOpen, setMenuOpen] = useState(false);

  return (
    <header className="@container flex h-[76px] shrink-0 items-center gap-2 bg-gradient-to-r from-[#1D1939] via-[#602079] to-[#1C1939] px-4 text-white">
      <Link to={paths.dashboard} className="shrink-0">
        <Logo />
      </Link>
      <nav className="hidden items-center gap-1 @min-[768px]:flex">
        {HEADER_LINKS.map((entry) => (
          <NavLink
            key={entry.to}
            to={entry.to}
            className={({ isActive }) =>
              cn(
                "rounded-md px-3 py-2 text-sm font-medium hover:bg-white/10",
                isActive && "bg-white/10 text-brand",
              )
            }
          >
            {t(entry.label)}
          </NavLink>
        ))}
      </nav>
      <RecordingBadge />
      <div className="ml-auto hidden items-center gap-1 @min-[768px]:flex @min-[1100px]:gap-2">
        <Link
          to={paths.meeting}
          aria-label={t("header_nav_record_new_meeting")}
          title={t("header_nav_record_new_meeting")}
          className={buttonVariants({ variant: "primary", size: "sm" })}
        >
          {/* A narrow header (a high zoom) keeps only the icon. */}
          <Plus className="h-4 w-4 @min-[1100px]:hidden" aria-hidden />
          <span className="hidden @min-[1100px]:inline">{t("header_nav_record_new_meeting")}</span>
        </Link>
        <ZoomControl />
        <LanguageMenu />
        <NavLink
          to={paths.settings}
          aria-label={t("header_nav_settings")}
          className={({ isActive }) =>
            cn(
              "flex h-9 w-9 items-center justify-center rounded-md hover:bg-white/10",
              isActive && "bg-white/10 text-brand",
            )
          }
        >
          <Settings className="h-5 w-5" aria-hidden />
        </NavLink>
        <SupportPanel />
        {user ? (
          <div className="flex items-center gap-2 pl-2">
            <span
              className="hidden max-w-24 truncate text-sm @min-[900px]:inline @min-[1100px]:max-w-40"
              data-testid="header-user-name"
            >
              {user.fullName}
            </span>
            <Button
              variant="outline"
              size="sm"
              className="border-white/30 bg-transparent text-white hover:bg-white/10"
              onClick={() => void logout()}
            >
              {t("header_logout")}
            </Button>
          </div>
        ) : null}
      </div>
      <button
        type="button"
        aria-label={t("header_open_menu")}
        className="ml-auto flex h-9 w-9 items-center justify-center rounded-md hover:bg-white/10 @min-[768px]:hidden"
        onClick={() => setMenuOpen(true)}
      >
        <Menu className="h-5 w-5" aria-hidden />
      </button>
      <SlideMenu open={menuOpen} onClose={() => setMenuOpen(false)} />
    </header>
  );
}

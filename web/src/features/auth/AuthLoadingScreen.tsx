import { useTranslation } from "react-i18next";

/** What shows while the stored sign-in is checked, and while the interface itself is loading. */
export function AuthLoadingScreen() {
  const { t } = useTranslation();
  return (
    <div
      className="flex min-h-screen flex-col items-center justify-center gap-4 bg-[#121018] text-white"
      role="status"
    >
      <span
        className="h-10 w-10 animate-spin rounded-full border-4 border-white/20 border-t-brand"
        aria-hidden
      />
      <p className="text-sm text-white/80">{t("auth_loading")}</p>
    </div>
  );
}

// The welcome of an account with nothing to list, and what a search that finds nothing says.
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { Button, buttonVariants } from "../../components/ui/button";
import { paths } from "../../lib/paths";

export function DashboardEmptyState() {
  const { t } = useTranslation();
  return (
    <div className="mx-auto flex max-w-lg flex-col items-center gap-3 py-16 text-center">
      <h2 className="text-xl font-semibold">{t("dashboard_empty_heading")}</h2>
      <p>{t("dashboard_empty_no_meetings")}</p>
      <p className="text-sm text-neutral-500">{t("dashboard_empty_instruction")}</p>
      <div className="mt-4 flex flex-wrap justify-center gap-3">
        <Link to={paths.meeting} className={buttonVariants({ variant: "primary" })}>
          {t("dashboard_empty_record")}
        </Link>
        <Link to={paths.upload} className={buttonVariants({ variant: "outline" })}>
          {t("dashboard_empty_upload")}
        </Link>
      </div>
    </div>
  );
}

/** A search that finds nothing, in an account that may well have recordings. */
export function DashboardNoMatch({ onClearSearch }: { onClearSearch: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="mx-auto flex max-w-lg flex-col items-center gap-3 py-16 text-center">
      <p>{t("dashboard_search_no_match")}</p>
      <Button variant="outline" onClick={onClearSearch}>
        {t("dashboard_search_clear")}
      </Button>
    </div>
  );
}

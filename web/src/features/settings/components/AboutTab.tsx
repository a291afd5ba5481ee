import { ChevronRight, FolderOpen } from "lucide-react";
import { useEffect, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Card } from "../../../components/ui/card";
import { useToastActions } from "../../../components/ui/toast";
import { makeDirectory, pathExists, revealInFolder } from "../../../lib/native";
import { config } from "../../../lib/settings";
import { changelogUrl, mailtoUrl } from "../../../lib/webPages";
import { useAuth } from "../../auth";
import { writeClipboardText } from "../../sharing";
import { UpdateCard } from "../../updater";
import {
  buildDiagnosticInfo,
  platformText,
  readAboutFacts,
  supportMailBody,
  type AboutFacts,
} from "../diagnosticInfo";
import { useLinkOpeners } from "../useLinkOpeners";
import { DiagnosticInfoDialog } from "./DiagnosticInfoDialog";
import { LicensesDialog } from "./LicensesDialog";
import { SettingsSection } from "./SettingsSection";

const PRODUCT_DESCRIPTION =
  "Transform your meeting experience with an AI assistant that understands, organizes, and helps you get answers from all your meeting content.";

const NO_FACTS: AboutFacts = { version: "", recordingsDir: "", platform: {} };

/** Creates the folder when it is missing, then shows it in the file manager. */
async function openFolder(path: string): Promise<void> {
  const present = await pathExists(path).catch(() => false);
  if (!present) await makeDirectory(path);
  await revealInFolder(path);
}

function InfoRow({ label, value, action }: { label: string; value: string; action?: ReactNode }) {
  return (
    <div className="flex items-center justify-between gap-3 py-2 text-sm">
      <dt className="text-neutral-500">{label}</dt>
      <dd className="flex min-w-0 items-center gap-2 font-medium">
        <span className="truncate" title={value}>
          {value || "—"}
        </span>
        {action}
      </dd>
    </div>
  );
}

function LinkRow({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <li>
      <button
        type="button"
        onClick={onClick}
        className="flex w-full cursor-pointer items-center justify-between py-2.5 text-left text-sm hover:text-brand"
      >
        {label}
        <ChevronRight className="h-4 w-4 text-neutral-400" aria-hidden />
      </button>
    </li>
  );
}

export function AboutTab() {
  const { t } = useTranslation();
  const toast = useToastActions();
  const { user } = useAuth();
  const { openLink, openMailto } = useLinkOpeners();
  const [facts, setFacts] = useState<AboutFacts>(NO_FACTS);
  const [diagnosticOpen, setDiagnosticOpen] = useState(false);
  const [licensesOpen, setLicensesOpen] = useState(false);

  useEffect(() => {
    let shown = true;
    void readAboutFacts().then((read) => shown && setFacts(read));
    return () => {
      shown = false;
    };
  }, []);

  const platform = platformText(facts.platform, t("settings_about_system_info_unknown_platform"));
  const diagnostic = () =>
    buildDiagnosticInfo({
      version: facts.version,
      platform,
      authBaseUrl: config().AUTH_API_BASE_URL,
      email: user?.email,
      userId: user?.id,
      recordingsDir: facts.recordingsDir,
    });
  const supportEmail = config().SUPPORT_EMAIL;

  const showFolder = async () => {
    try {
      await openFolder(facts.recordingsDir);
    } catch (error) {
      console.error("Failed to open recordings dir:", error);
      toast.error(t("settings_about_toast_open_folder_failed_title"), {
        description: facts.recordingsDir,
      });
    }
  };

  const emailSupport = async () => {
    const text = diagnostic();
    await writeClipboardText(text);
    await openMailto(mailtoUrl(supportEmail, "Support request", supportMailBody(text)), {
      title: t("settings_about_toast_mailto_failed_title"),
      description: t("settings_about_toast_mailto_failed_description", { email: supportEmail }),
    });
  };

  const company = config().COMPANY_NAME;
  return (
    <SettingsSection title={t("settings_about_title")}>
      <Card title="Quorvel AI">
        <p className="text-sm font-medium" data-testid="about-version">
          {t("settings_about_version_label", { version: facts.version || "—" })}
        </p>
        <p className="mt-2 text-sm text-neutral-500">{PRODUCT_DESCRIPTION}</p>
      </Card>

      <UpdateCard />

      <Card title={t("settings_about_system_info_title")}>
        <dl className="divide-y divide-neutral-100 dark:divide-neutral-800">
          <InfoRow label={t("settings_about_system_info_platform")} value={platform} />
          <InfoRow label={t("settings_about_system_info_account")} value={user?.email ?? ""} />
          <InfoRow
            label={t("settings_about_system_info_recordings_dir")}
            value={facts.recordingsDir}
            action={
              facts.recordingsDir ? (
                <Button
                  variant="ghost"
                  size="icon"
                  aria-label={t("settings_about_system_info_open_recordings_dir_aria_label")}
                  title={t("settings_about_system_info_open_recordings_dir_title")}
                  onClick={() => void showFolder()}
                >
                  <FolderOpen className="h-4 w-4" aria-hidden />
                </Button>
              ) : null
            }
          />
        </dl>
        <div className="mt-4 flex flex-wrap gap-2">
          <Button variant="outline" onClick={() => setDiagnosticOpen(true)}>
            {t("settings_about_show_info")}
          </Button>
          <Button variant="outline" onClick={() => void emailSupport()}>
            {t("settings_about_email_support")}
          </Button>
        </div>
      </Card>

      <Card title={t("settings_about_legal_title")}>
        <ul className="divide-y divide-neutral-100 dark:divide-neutral-800">
          <LinkRow
            label={t("settings_about_legal_terms")}
            onClick={() => void openLink(config().TERM_CONDITION_LINK)}
          />
          <LinkRow
            label={t("settings_about_legal_privacy")}
            onClick={() => void openLink(config().PRIVACY_POLICY_LINK)}
          />
          <LinkRow
            label={t("settings_about_legal_changelog")}
            onClick={() => void openLink(changelogUrl())}
          />
          <LinkRow label={t("settings_about_legal_oss")} onClick={() => setLicensesOpen(true)} />
        </ul>
      </Card>

      <p className="text-center text-xs text-neutral-500">
        {t("settings_about_copyright", { year: new Date().getFullYear(), company })}
      </p>

      <DiagnosticInfoDialog
        open={diagnosticOpen}
        onClose={() => setDiagnosticOpen(false)}
        build={diagnostic}
      />
      <LicensesDialog
        open={licensesOpen}
        onClose={() => setLicensesOpen(false)}
        onOpenLink={(url) => void openLink(url)}
      />
    </SettingsSection>
  );
}

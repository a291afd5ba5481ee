import { useState } from "react";
import { useForm, type Resolver } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Card } from "../../../components/ui/card";
import { Field } from "../../../components/ui/field";
import { Form } from "../../../components/ui/form";
import { PasswordField } from "../../../components/ui/passwordField";
import { SwitchField } from "../../../components/ui/switch";
import { useToastActions } from "../../../components/ui/toast";
import { isAnalyticsEnabled, setAnalyticsEnabled } from "../../../lib/analytics";
import { errorText } from "../../../lib/errorText";
import { isErrorReportingEnabled, setErrorReportingEnabled } from "../../../lib/errorReporting";
import { config } from "../../../lib/settings";
import { mailtoUrl } from "../../../lib/webPages";
import { changePassword, useAuth } from "../../auth";
import {
  oauthProviderName,
  PASSWORD_MIN_LENGTH,
  passwordFormErrors,
  type PasswordForm,
} from "../passwordRules";
import { useLinkOpeners } from "../useLinkOpeners";
import { SettingsSection } from "./SettingsSection";

const EMPTY: PasswordForm = { currentPassword: "", newPassword: "", confirmPassword: "" };
const DATA_EXPORT_SUBJECT = "Request data export";

function ChangePasswordForm() {
  const { t } = useTranslation();
  const toast = useToastActions();
  const resolver: Resolver<PasswordForm> = (values) => {
    const broken = passwordFormErrors(values);
    const errors = Object.fromEntries(
      Object.entries(broken).map(([field, rule]) => [
        field,
        { type: "validate", message: t(rule.key, rule.count ? { count: rule.count } : {}) },
      ]),
    );
    return { values: Object.keys(errors).length ? {} : values, errors };
  };
  const form = useForm<PasswordForm>({
    mode: "onBlur",
    reValidateMode: "onBlur",
    defaultValues: EMPTY,
    resolver,
  });
  const { register, formState, reset } = form;
  const { errors, isSubmitting } = formState;

  const submit = async ({ currentPassword, newPassword }: PasswordForm) => {
    try {
      await changePassword({ currentPassword, newPassword });
      toast.success(t("settings_privacy_toast_password_updated_title"), {
        description: t("settings_privacy_toast_password_updated_description"),
      });
      reset(EMPTY);
    } catch (error) {
      toast.error(t("settings_privacy_toast_password_failed_title"), {
        description: errorText(error, t("settings_privacy_toast_password_failed_fallback")),
      });
    }
  };

  const reveal = {
    showLabel: t("settings_privacy_show_password"),
    hideLabel: t("settings_privacy_hide_password"),
    revealTabbable: false,
  };
  return (
    <Form form={form} onSubmit={submit} className="space-y-4">
      <Field
        label={t("settings_privacy_field_current_password")}
        error={errors.currentPassword?.message}
      >
        <PasswordField
          autoComplete="current-password"
          {...reveal}
          {...register("currentPassword")}
        />
      </Field>
      <Field
        label={t("settings_privacy_field_new_password")}
        error={errors.newPassword?.message}
        hint={
          errors.newPassword
            ? undefined
            : t("settings_privacy_password_hint", { count: PASSWORD_MIN_LENGTH })
        }
      >
        <PasswordField autoComplete="new-password" {...reveal} {...register("newPassword")} />
      </Field>
      <Field
        label={t("settings_privacy_field_confirm_password")}
        error={errors.confirmPassword?.message}
      >
        <PasswordField autoComplete="new-password" {...reveal} {...register("confirmPassword")} />
      </Field>
      <div className="flex justify-end">
        <Button type="submit" variant="primary" disabled={isSubmitting}>
          {isSubmitting ? t("settings_privacy_updating") : t("settings_privacy_update_password")}
        </Button>
      </div>
    </Form>
  );
}

function ChangePasswordCard() {
  const { t } = useTranslation();
  const { user } = useAuth();
  const provider = oauthProviderName(user?.provider);
  return (
    <Card title={t("settings_privacy_change_password_heading")}>
      {provider ? (
        <p className="text-sm text-neutral-600 dark:text-neutral-300" data-testid="oauth-note">
          {t("settings_privacy_oauth_note", { provider })}
        </p>
      ) : (
        <ChangePasswordForm />
      )}
    </Card>
  );
}

function DataExportCard() {
  const { t } = useTranslation();
  const { openMailto } = useLinkOpeners();
  const email = config().SUPPORT_EMAIL;
  return (
    <Card
      title={t("settings_privacy_data_export_heading")}
      description={t("settings_privacy_data_export_description")}
    >
      <Button
        variant="outline"
        onClick={() =>
          void openMailto(mailtoUrl(email, DATA_EXPORT_SUBJECT), {
            title: t("settings_privacy_toast_mailto_failed_title"),
            description: t("settings_privacy_toast_mailto_failed_description", { email }),
          })
        }
      >
        {t("settings_privacy_data_export_button")}
      </Button>
      <p className="mt-3 text-xs text-neutral-500">
        {t("settings_privacy_data_export_footnote", { email })}
      </p>
    </Card>
  );
}

/** A switch kept in step with its stored value; each flip is confirmed with a toast. */
function TelemetrySwitchCard({
  heading,
  description,
  label,
  read,
  write,
}: {
  heading: string;
  description: string;
  label: string;
  read: () => boolean;
  write: (on: boolean) => void;
}) {
  const toast = useToastActions();
  const [on, setOn] = useState(read);
  return (
    <Card title={heading}>
      <SwitchField
        label={description}
        switchLabel={label}
        checked={on}
        onCheckedChange={(next) => {
          write(next);
          setOn(next);
          toast.success(heading, { description });
        }}
      />
    </Card>
  );
}

export function PrivacySecurityTab() {
  const { t } = useTranslation();
  return (
    <SettingsSection title={t("settings_privacy_title")}>
      <ChangePasswordCard />
      <DataExportCard />
      <TelemetrySwitchCard
        heading={t("settings_privacy_crash_reporting_heading")}
        description={t("settings_privacy_crash_reporting_description")}
        label={t("settings_privacy_crash_reporting_toggle_label")}
        read={isErrorReportingEnabled}
        write={setErrorReportingEnabled}
      />
      <TelemetrySwitchCard
        heading={t("settings_privacy_analytics_heading")}
        description={t("settings_privacy_analytics_description")}
        label={t("settings_privacy_analytics_toggle_label")}
        read={isAnalyticsEnabled}
        write={setAnalyticsEnabled}
      />
    </SettingsSection>
  );
}

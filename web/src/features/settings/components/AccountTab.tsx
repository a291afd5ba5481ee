import { Pencil } from "lucide-react";
import { useEffect, useState } from "react";
import { useForm, useWatch } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Card } from "../../../components/ui/card";
import { Chip } from "../../../components/ui/chip";
import { Field } from "../../../components/ui/field";
import { Form } from "../../../components/ui/form";
import { Input } from "../../../components/ui/input";
import { useToastActions } from "../../../components/ui/toast";
import { errorText } from "../../../lib/errorText";
import { config } from "../../../lib/settings";
import { mailtoUrl } from "../../../lib/webPages";
import { deleteAccount, updateProfile, useAuth } from "../../auth";
import {
  NAME_MAX_LENGTH,
  profileUpdate,
  regionLabel,
  savedNames,
  type ProfileNames,
} from "../profileNames";
import { useLinkOpeners } from "../useLinkOpeners";
import { DeleteAccountDialog } from "./DeleteAccountDialog";
import { SettingsSection } from "./SettingsSection";

/** After a deletion the user reads the toast before being signed out. */
export const LOGOUT_AFTER_DELETE_MS = 1_500;

function Value({ label, value }: { label: string; value: string | undefined }) {
  return (
    <div>
      <dt className="text-xs text-neutral-500">{label}</dt>
      <dd className="mt-0.5 text-sm font-medium">{value || "—"}</dd>
    </div>
  );
}

function PersonalInfoCard() {
  const { t } = useTranslation();
  const toast = useToastActions();
  const { user, updateUserState } = useAuth();
  const [editing, setEditing] = useState(false);
  const stored: ProfileNames = { firstName: user?.firstName ?? "", lastName: user?.lastName ?? "" };
  const form = useForm<ProfileNames>({ mode: "onChange", defaultValues: stored });
  const { reset, register, formState, control } = form;

  useEffect(() => {
    reset({ firstName: user?.firstName ?? "", lastName: user?.lastName ?? "" });
  }, [user, reset]);

  const [firstName, lastName] = useWatch({ control, name: ["firstName", "lastName"] });
  const changed = firstName !== stored.firstName || lastName !== stored.lastName;
  const saving = formState.isSubmitting;

  const cancel = () => {
    reset(stored);
    setEditing(false);
  };

  const save = async (names: ProfileNames) => {
    if (names.firstName === stored.firstName && names.lastName === stored.lastName) {
      setEditing(false);
      return;
    }
    const sent = profileUpdate(names);
    try {
      const answer = await updateProfile(sent);
      updateUserState(savedNames(sent, answer));
      toast.success(t("settings_account_toast_profile_updated_title"), {
        description: t("settings_account_toast_profile_updated_description"),
      });
      setEditing(false);
    } catch (error) {
      console.error("Update profile error:", error);
      toast.error(t("settings_account_toast_profile_failed_title"), {
        description: errorText(error, t("settings_account_toast_profile_failed_fallback")),
      });
    }
  };

  const withinLimit = (message: string) => (value: string) =>
    value.trim().length <= NAME_MAX_LENGTH || message;

  return (
    <Card
      title={t("settings_account_personal_info_heading")}
      aside={
        editing ? null : (
          <Button
            variant="ghost"
            size="icon"
            className="ml-auto"
            aria-label={t("settings_account_edit_aria_label")}
            title={t("settings_account_edit_title")}
            onClick={() => setEditing(true)}
          >
            <Pencil className="h-4 w-4" aria-hidden />
          </Button>
        )
      }
    >
      {editing ? (
        <Form form={form} onSubmit={save} className="space-y-4">
          <div className="grid gap-4 sm:grid-cols-2">
            <Field
              label={t("settings_account_first_name_label")}
              error={formState.errors.firstName?.message}
            >
              <Input
                autoComplete="given-name"
                {...register("firstName", {
                  validate: withinLimit(t("settings_account_validation_first_name_max")),
                })}
              />
            </Field>
            <Field
              label={t("settings_account_last_name_label")}
              error={formState.errors.lastName?.message}
            >
              <Input
                autoComplete="family-name"
                {...register("lastName", {
                  validate: withinLimit(t("settings_account_validation_last_name_max")),
                })}
              />
            </Field>
          </div>
          <Field label={t("settings_account_email_label")}>
            <Input value={user?.email ?? ""} readOnly disabled />
          </Field>
          <div className="flex justify-end gap-2">
            <Button variant="outline" onClick={cancel} disabled={saving}>
              {t("settings_account_cancel")}
            </Button>
            <Button type="submit" variant="primary" disabled={saving || !changed}>
              {saving ? t("settings_account_saving") : t("settings_account_save")}
            </Button>
          </div>
        </Form>
      ) : (
        <dl className="grid gap-4 sm:grid-cols-3">
          <Value label={t("settings_account_first_name_label")} value={user?.firstName} />
          <Value label={t("settings_account_last_name_label")} value={user?.lastName} />
          <Value label={t("settings_account_email_label")} value={user?.email} />
        </dl>
      )}
    </Card>
  );
}

function DataRegionCard() {
  const { t } = useTranslation();
  const { user } = useAuth();
  const { openMailto } = useLinkOpeners();
  const region = regionLabel(user?.dataRegion);
  const email = config().SUPPORT_EMAIL;
  const label = "text" in region ? region.text : t(`settings_account_region_${region.key}`);
  return (
    <Card
      title={t("settings_account_data_region_heading")}
      description={t("settings_account_data_region_description")}
      aside={<Chip tone="brand" label={label} className="text-sm" />}
    >
      <p className="text-sm text-neutral-600 dark:text-neutral-300">
        {t("settings_account_data_region_change_prefix")}{" "}
        <Button
          variant="link"
          className="h-auto p-0"
          onClick={() =>
            void openMailto(mailtoUrl(email, t("settings_account_data_region_mailto_subject")), {
              title: t("settings_account_toast_mailto_failed_title"),
              description: t("settings_account_toast_mailto_failed_description", { email }),
            })
          }
        >
          {t("settings_account_data_region_change_link")}
        </Button>{" "}
        {t("settings_account_data_region_change_suffix")}
      </p>
    </Card>
  );
}

function DeleteAccountCard() {
  const { t } = useTranslation();
  const toast = useToastActions();
  const { logout } = useAuth();
  const [open, setOpen] = useState(false);
  const [deleting, setDeleting] = useState(false);

  const confirm = async () => {
    setDeleting(true);
    try {
      await deleteAccount();
      toast.success(t("settings_account_toast_account_deleted_title"), {
        description: t("settings_account_toast_account_deleted_description"),
      });
      // Not tied to this screen: the sign-out follows even when the user has moved on.
      setTimeout(() => void logout(), LOGOUT_AFTER_DELETE_MS);
    } catch (error) {
      console.error("Delete account error:", error);
      toast.error(t("settings_account_toast_account_delete_failed_title"), {
        description: errorText(error, t("settings_account_toast_account_delete_failed_fallback")),
      });
    } finally {
      setDeleting(false);
      setOpen(false);
    }
  };

  return (
    <Card
      title={t("settings_account_delete_heading")}
      description={t("settings_account_delete_description")}
      className="border-red-200 dark:border-red-900"
    >
      <Button variant="destructive" onClick={() => setOpen(true)}>
        {t("settings_account_delete_button")}
      </Button>
      <DeleteAccountDialog
        open={open}
        deleting={deleting}
        onConfirm={() => void confirm()}
        onClose={() => setOpen(false)}
      />
    </Card>
  );
}

export function AccountTab() {
  const { t } = useTranslation();
  return (
    <SettingsSection title={t("settings_account_title")}>
      <PersonalInfoCard />
      <DataRegionCard />
      <DeleteAccountCard />
    </SettingsSection>
  );
}

import { forwardRef } from "react";
import { useTranslation } from "react-i18next";
import type { TFunction } from "i18next";
import { Field } from "../../components/ui/field";
import { Input, type InputProps } from "../../components/ui/input";
import { PasswordField as KitPasswordField } from "../../components/ui/passwordField";

const EMAIL_PATTERN = /^[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}$/i;

/** What both forms ask of the e-mail address. */
export function emailRules(t: TFunction) {
  return {
    required: t("auth_email_required"),
    pattern: { value: EMAIL_PATTERN, message: t("auth_email_invalid") },
  };
}

type AuthFieldProps = InputProps & { error?: string | undefined };

// The sign-in screen shows no labels: each placeholder says what its field is and also serves as
// the label screen readers announce.

export const TextField = forwardRef<HTMLInputElement, AuthFieldProps>(function TextField(
  { error, id, ...props },
  ref,
) {
  return (
    <Field label={props.placeholder} hideLabel tone="onDark" error={error} {...(id && { id })}>
      <Input ref={ref} {...props} />
    </Field>
  );
});

export const EmailField = forwardRef<HTMLInputElement, AuthFieldProps>(
  function EmailField(props, ref) {
    const { t } = useTranslation();
    return (
      <TextField
        ref={ref}
        type="email"
        autoComplete="email"
        placeholder={t("auth_email_placeholder")}
        {...props}
      />
    );
  },
);

export const PasswordField = forwardRef<HTMLInputElement, AuthFieldProps>(function PasswordField(
  { error, id, ...props },
  ref,
) {
  const { t } = useTranslation();
  return (
    <Field label={props.placeholder} hideLabel tone="onDark" error={error} {...(id && { id })}>
      <KitPasswordField
        ref={ref}
        showLabel={t("auth_show_password")}
        hideLabel={t("auth_hide_password")}
        {...props}
      />
    </Field>
  );
});

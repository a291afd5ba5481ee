// The password change's rules, as one check of the whole form: it runs when a field loses focus
// and again, over all three fields, when the form is sent.
import type { PluralKey, TranslationKey } from "../../i18n";

export const PASSWORD_MIN_LENGTH = 8;

export interface PasswordForm {
  currentPassword: string;
  newPassword: string;
  confirmPassword: string;
}

export interface RuleBreak {
  key: TranslationKey | PluralKey;
  count?: number;
}

export function passwordFormErrors(
  v: PasswordForm,
): Partial<Record<keyof PasswordForm, RuleBreak>> {
  const errors: Partial<Record<keyof PasswordForm, RuleBreak>> = {};
  if (!v.currentPassword)
    errors.currentPassword = { key: "settings_privacy_validation_current_password_required" };
  if (!v.newPassword)
    errors.newPassword = { key: "settings_privacy_validation_new_password_required" };
  else if (v.newPassword.length < PASSWORD_MIN_LENGTH)
    errors.newPassword = {
      key: "settings_privacy_validation_min_length",
      count: PASSWORD_MIN_LENGTH,
    };
  else if (v.newPassword === v.currentPassword)
    errors.newPassword = { key: "settings_privacy_validation_must_differ" };
  if (!v.confirmPassword)
    errors.confirmPassword = { key: "settings_privacy_validation_confirm_required" };
  else if (v.confirmPassword !== v.newPassword)
    errors.confirmPassword = { key: "settings_privacy_validation_passwords_mismatch" };
  return errors;
}

const OAUTH_NAMES: Record<string, string> = {
  google: "Google",
  apple: "Apple",
  microsoft: "Microsoft",
};

/** The browser sign-in's provider as the note names it; undefined for an e-mail account. */
export function oauthProviderName(provider: unknown): string | undefined {
  return typeof provider === "string" ? OAUTH_NAMES[provider.toLowerCase()] : undefined;
}

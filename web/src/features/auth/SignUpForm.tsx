import { useId } from "react";
import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { openUrl } from "../../lib/native";
import { config } from "../../lib/settings";
import { AuthAlternatives } from "./AuthAlternatives";
import { useAuth } from "./authContext";
import { EmailField, emailRules, FieldError, PasswordField, TextField } from "./fields";

interface SignUpValues {
  email: string;
  firstName: string;
  lastName: string;
  password: string;
  confirmPassword: string;
  agreeToTerms: boolean;
}

function openLink(url: string) {
  openUrl(url).catch((error: unknown) => console.error("Failed to open URL:", error));
}

export function SignUpForm({ onSwitchToLogin }: { onSwitchToLogin: () => void }) {
  const { t } = useTranslation();
  const { handleSignUpWithEmail } = useAuth();
  const termsErrorId = useId();
  const {
    register,
    handleSubmit,
    formState: { errors, isSubmitting },
  } = useForm<SignUpValues>({
    mode: "onChange",
    defaultValues: {
      email: "",
      firstName: "",
      lastName: "",
      password: "",
      confirmPassword: "",
      agreeToTerms: false,
    },
  });

  const onSubmit = async (values: SignUpValues) => {
    const created = await handleSignUpWithEmail({
      email: values.email,
      password: values.password,
      firstName: values.firstName,
      lastName: values.lastName,
    });
    if (created) onSwitchToLogin();
  };

  return (
    <div className="flex flex-col gap-3">
      <h1 className="font-display text-center text-2xl font-bold tracking-wide">
        {t("auth_signup_title")}
      </h1>
      <form className="flex flex-col gap-3" noValidate onSubmit={handleSubmit(onSubmit)}>
        <EmailField error={errors.email?.message} {...register("email", emailRules(t))} />
        <div className="grid grid-cols-2 gap-3">
          <TextField
            autoComplete="given-name"
            placeholder={t("auth_first_name_placeholder")}
            error={errors.firstName?.message}
            {...register("firstName", {
              required: t("auth_first_name_required"),
              minLength: { value: 2, message: t("auth_first_name_min_length") },
            })}
          />
          <TextField
            autoComplete="family-name"
            placeholder={t("auth_last_name_placeholder")}
            error={errors.lastName?.message}
            {...register("lastName", {
              required: t("auth_last_name_required"),
              minLength: { value: 2, message: t("auth_last_name_min_length") },
            })}
          />
        </div>
        <div className="grid grid-cols-2 gap-3">
          <PasswordField
            autoComplete="new-password"
            placeholder={t("auth_password_placeholder")}
            error={errors.password?.message}
            {...register("password", {
              required: t("auth_password_required"),
              minLength: { value: 6, message: t("auth_password_min_length") },
              deps: ["confirmPassword"],
            })}
          />
          <PasswordField
            autoComplete="new-password"
            placeholder={t("auth_confirm_password_placeholder")}
            error={errors.confirmPassword?.message}
            {...register("confirmPassword", {
              required: t("auth_confirm_password_required"),
              validate: (value, all) => value === all.password || t("auth_passwords_do_not_match"),
            })}
          />
        </div>
        <div>
          <label className="flex items-start gap-2 text-sm text-white/80">
            <input
              type="checkbox"
              className="mt-0.5 h-4 w-4 accent-brand"
              aria-invalid={errors.agreeToTerms ? true : undefined}
              aria-describedby={errors.agreeToTerms ? termsErrorId : undefined}
              {...register("agreeToTerms", { required: t("auth_agree_terms_required") })}
            />
            <span>
              {t("auth_terms_intro")}{" "}
              <button
                type="button"
                className="text-brand hover:underline"
                onClick={() => {
                  const link = config().TERM_CONDITION_LINK;
                  window.alert(link);
                  openLink(link);
                }}
              >
                {t("auth_terms_of_service")}
              </button>{" "}
              &amp;{" "}
              <button
                type="button"
                className="text-brand hover:underline"
                onClick={() => openLink(config().PRIVACY_POLICY_LINK)}
              >
                {t("auth_privacy_policy")}
              </button>
            </span>
          </label>
          <FieldError id={termsErrorId} message={errors.agreeToTerms?.message} />
        </div>
        <Button
          type="submit"
          variant="primary"
          size="lg"
          className="h-10 w-full font-semibold"
          disabled={isSubmitting}
        >
          {isSubmitting ? t("auth_signing_up") : t("auth_signup_with_email")}
        </Button>
      </form>
      <AuthAlternatives
        dividerLabel={t("auth_or_signup_with")}
        question={t("auth_already_have_account")}
        switchLabel={t("auth_login_button")}
        onSwitch={onSwitchToLogin}
      />
    </div>
  );
}

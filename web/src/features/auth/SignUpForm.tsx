import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Checkbox } from "../../components/ui/checkbox";
import { Form } from "../../components/ui/form";
import { openUrl } from "../../lib/native";
import { config } from "../../lib/settings";
import { AuthAlternatives } from "./AuthAlternatives";
import { useAuth } from "./authContext";
import { EmailField, emailRules, PasswordField, TextField } from "./fields";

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
  const form = useForm<SignUpValues>({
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
  const {
    register,
    formState: { errors, isSubmitting },
  } = form;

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
      <Form form={form} className="flex flex-col gap-3" onSubmit={onSubmit}>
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
        <Checkbox
          tone="onDark"
          error={errors.agreeToTerms?.message}
          {...register("agreeToTerms", { required: t("auth_agree_terms_required") })}
          label={
            <>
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
            </>
          }
        />
        <Button
          type="submit"
          variant="primary"
          size="lg"
          className="h-10 w-full font-semibold"
          disabled={isSubmitting}
        >
          {isSubmitting ? t("auth_signing_up") : t("auth_signup_with_email")}
        </Button>
      </Form>
      <AuthAlternatives
        dividerLabel={t("auth_or_signup_with")}
        question={t("auth_already_have_account")}
        switchLabel={t("auth_login_button")}
        onSwitch={onSwitchToLogin}
      />
    </div>
  );
}

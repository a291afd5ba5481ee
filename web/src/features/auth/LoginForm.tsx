import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { useAuth } from "./authContext";
import { EMAIL_PATTERN, PasswordField, TextField } from "./fields";
import { ProviderButtons } from "./ProviderButtons";

interface LoginValues {
  email: string;
  password: string;
}

export function LoginForm({ onSwitchToSignUp }: { onSwitchToSignUp: () => void }) {
  const { t } = useTranslation();
  const { handleLoginWithEmail } = useAuth();
  const {
    register,
    handleSubmit,
    formState: { errors, isSubmitting },
  } = useForm<LoginValues>({ mode: "onChange", defaultValues: { email: "", password: "" } });

  return (
    <div className="flex flex-col gap-6">
      <h1 className="font-display text-center text-2xl font-bold tracking-wide">
        {t("auth_login_title")}
      </h1>
      <form
        className="flex flex-col gap-3"
        noValidate
        onSubmit={handleSubmit(async (values) => void (await handleLoginWithEmail(values)))}
      >
        <TextField
          type="email"
          autoComplete="email"
          placeholder={t("auth_email_placeholder")}
          error={errors.email?.message}
          {...register("email", {
            required: t("auth_email_required"),
            pattern: { value: EMAIL_PATTERN, message: t("auth_email_invalid") },
          })}
        />
        <PasswordField
          autoComplete="current-password"
          placeholder={t("auth_password_placeholder")}
          error={errors.password?.message}
          {...register("password", { required: t("auth_password_required") })}
        />
        <Button
          type="submit"
          variant="primary"
          size="lg"
          className="mt-2 h-11 w-full font-semibold"
          disabled={isSubmitting}
        >
          {isSubmitting ? t("auth_signing_in") : t("auth_continue_with_email")}
        </Button>
      </form>
      <div className="flex items-center gap-3 text-xs text-white/60">
        <span className="h-px flex-1 bg-white/15" />
        {t("auth_or_login_with")}
        <span className="h-px flex-1 bg-white/15" />
      </div>
      <ProviderButtons />
      <p className="text-center text-sm text-white/70">
        {t("auth_no_account_yet")}{" "}
        <button
          type="button"
          className="font-semibold text-brand hover:underline"
          onClick={onSwitchToSignUp}
        >
          {t("auth_signup_button")}
        </button>
      </p>
    </div>
  );
}

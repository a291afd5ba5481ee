import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Form } from "../../components/ui/form";
import { AuthAlternatives } from "./AuthAlternatives";
import { useAuth } from "./authContext";
import { EmailField, emailRules, PasswordField } from "./fields";

interface LoginValues {
  email: string;
  password: string;
}

export function LoginForm({ onSwitchToSignUp }: { onSwitchToSignUp: () => void }) {
  const { t } = useTranslation();
  const { handleLoginWithEmail } = useAuth();
  const form = useForm<LoginValues>({
    mode: "onChange",
    defaultValues: { email: "", password: "" },
  });
  const {
    register,
    formState: { errors, isSubmitting },
  } = form;

  return (
    <div className="flex flex-col gap-6">
      <h1 className="font-display text-center text-2xl font-bold tracking-wide">
        {t("auth_login_title")}
      </h1>
      <Form
        form={form}
        className="flex flex-col gap-3"
        onSubmit={async (values) => void (await handleLoginWithEmail(values))}
      >
        <EmailField error={errors.email?.message} {...register("email", emailRules(t))} />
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
      </Form>
      <AuthAlternatives
        dividerLabel={t("auth_or_login_with")}
        question={t("auth_no_account_yet")}
        switchLabel={t("auth_signup_button")}
        onSwitch={onSwitchToSignUp}
      />
    </div>
  );
}

import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { useAuth } from "./authContext";

function GoogleMark() {
  return (
    <svg viewBox="0 0 24 24" className="h-4 w-4" aria-hidden>
      <path
        fill="#4285F4"
        d="M23.5 12.3c0-.8-.1-1.6-.2-2.3H12v4.5h6.5a5.6 5.6 0 0 1-2.4 3.7v3h3.9c2.2-2.1 3.5-5.1 3.5-8.9z"
      />
      <path
        fill="#34A853"
        d="M12 24c3.2 0 6-1.1 8-2.9l-3.9-3c-1.1.7-2.5 1.2-4.1 1.2-3.1 0-5.8-2.1-6.7-5H1.3v3.1A12 12 0 0 0 12 24z"
      />
      <path fill="#FBBC05" d="M5.3 14.3a7.2 7.2 0 0 1 0-4.6V6.6H1.3a12 12 0 0 0 0 10.8l4-3.1z" />
      <path
        fill="#EA4335"
        d="M12 4.8c1.8 0 3.3.6 4.6 1.8l3.4-3.4A12 12 0 0 0 1.3 6.6l4 3.1c.9-2.9 3.6-4.9 6.7-4.9z"
      />
    </svg>
  );
}

function MicrosoftMark() {
  return (
    <svg viewBox="0 0 24 24" className="h-4 w-4" aria-hidden>
      <path fill="#F25022" d="M1 1h10.5v10.5H1z" />
      <path fill="#7FBA00" d="M12.5 1H23v10.5H12.5z" />
      <path fill="#00A4EF" d="M1 12.5h10.5V23H1z" />
      <path fill="#FFB900" d="M12.5 12.5H23V23H12.5z" />
    </svg>
  );
}

function AppleMark() {
  return (
    <svg viewBox="0 0 24 24" className="h-4 w-4" aria-hidden fill="currentColor">
      <path d="M16.4 12.6c0-2.6 2.1-3.8 2.2-3.9a4.8 4.8 0 0 0-3.8-2c-1.6-.2-3.1.9-3.9.9-.8 0-2-.9-3.3-.9a5 5 0 0 0-4.2 2.5c-1.8 3.1-.5 7.7 1.3 10.2.9 1.2 1.9 2.6 3.2 2.6 1.3-.1 1.8-.8 3.3-.8s2 .8 3.3.8c1.4 0 2.3-1.3 3.1-2.5a11 11 0 0 0 1.4-2.9 4.5 4.5 0 0 1-2.6-4zM13.9 5c.7-.9 1.2-2 1-3.2-1 0-2.3.7-3 1.6-.7.8-1.2 2-1.1 3.1 1.2.1 2.3-.6 3.1-1.5z" />
    </svg>
  );
}

export function ProviderButtons() {
  const { t } = useTranslation();
  const { handleLoginWithGoogle, handleLoginWithMicrosoft, handleLoginWithApple } = useAuth();
  const providerClass =
    "h-auto min-h-10 w-full whitespace-normal border-white/20 bg-white/5 px-2 py-1 text-xs text-white hover:bg-white/10";
  return (
    <div className="grid grid-cols-3 gap-2">
      <Button
        variant="outline"
        className={providerClass}
        onClick={() => void handleLoginWithGoogle()}
      >
        <GoogleMark />
        {t("auth_continue_with_google")}
      </Button>
      <Button
        variant="outline"
        className={providerClass}
        onClick={() => void handleLoginWithMicrosoft()}
      >
        <MicrosoftMark />
        {t("auth_continue_with_microsoft")}
      </Button>
      <Button
        variant="outline"
        className={providerClass}
        onClick={() => void handleLoginWithApple()}
      >
        <AppleMark />
        {t("auth_continue_with_apple")}
      </Button>
    </div>
  );
}

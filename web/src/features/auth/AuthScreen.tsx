import { useState } from "react";
import { Logo } from "../../components/Logo";
import { LoginForm } from "./LoginForm";
import { SignUpForm } from "./SignUpForm";

export function AuthScreen() {
  const [mode, setMode] = useState<"login" | "signup">("login");
  return (
    // Centred while it fits; when zoomed past the window's height it scrolls from its top edge.
    <div className="flex min-h-full items-center-safe justify-center bg-gradient-to-br from-[#1D1939] via-[#602079] to-[#1C1939] p-4 text-white">
      <div className="w-full max-w-lg rounded-2xl border border-white/10 bg-black/30 px-8 py-5 shadow-2xl backdrop-blur">
        <div className="mb-3 flex justify-center">
          <Logo />
        </div>
        {mode === "login" ? (
          <LoginForm onSwitchToSignUp={() => setMode("signup")} />
        ) : (
          <SignUpForm onSwitchToLogin={() => setMode("login")} />
        )}
      </div>
    </div>
  );
}

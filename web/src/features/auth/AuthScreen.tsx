import { useState } from "react";
import { Logo } from "../../components/Logo";
import { LoginForm } from "./LoginForm";
import { SignUpForm } from "./SignUpForm";

export function AuthScreen() {
  const [mode, setMode] = useState<"login" | "signup">("login");
  return (
    <div className="flex min-h-screen items-center justify-center bg-gradient-to-br from-[#1D1939] via-[#602079] to-[#1C1939] p-6 text-white">
      <div className="w-full max-w-md rounded-2xl border border-white/10 bg-black/30 p-8 shadow-2xl backdrop-blur">
        <div className="mb-6 flex justify-center">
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

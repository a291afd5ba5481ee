import { ProviderButtons } from "./ProviderButtons";

/** Below either form: the sign-in providers under a divider, then the way to the other form. */
export function AuthAlternatives({
  dividerLabel,
  question,
  switchLabel,
  onSwitch,
}: {
  dividerLabel: string;
  question: string;
  switchLabel: string;
  onSwitch: () => void;
}) {
  return (
    <>
      <div className="flex items-center gap-3 text-xs text-white/60">
        <span className="h-px flex-1 bg-white/15" />
        {dividerLabel}
        <span className="h-px flex-1 bg-white/15" />
      </div>
      <ProviderButtons />
      <p className="text-center text-sm text-white/70">
        {question}{" "}
        <button
          type="button"
          className="font-semibold text-brand hover:underline"
          onClick={onSwitch}
        >
          {switchLabel}
        </button>
      </p>
    </>
  );
}

import logoUrl from "../assets/logo.svg";
import { cn } from "../lib/cn";

export function Logo({ className }: { className?: string }) {
  return (
    <img
      src={logoUrl}
      alt="Quorvel"
      width={128}
      height={32}
      className={cn("h-8 w-32", className)}
    />
  );
}

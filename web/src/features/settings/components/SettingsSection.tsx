import type { ReactNode } from "react";

/** A tab's heading, an optional line under it, and its cards one above the other. */
export function SettingsSection({
  title,
  subtitle,
  icon,
  children,
}: {
  title: string;
  subtitle?: string;
  icon?: ReactNode;
  children: ReactNode;
}) {
  return (
    <div className="mx-auto max-w-3xl space-y-6 p-6 md:p-8">
      <header className="flex items-start gap-3">
        {icon}
        <div>
          <h1 className="text-2xl font-semibold" data-testid="page-title">
            {title}
          </h1>
          {subtitle ? <p className="mt-1 text-sm text-neutral-500">{subtitle}</p> : null}
        </div>
      </header>
      {children}
    </div>
  );
}

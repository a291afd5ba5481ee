import type { ReactNode } from "react";

/** A screen's title (its one level-1 heading) and the line under it, with an icon before both. */
export function PageHeading({
  title,
  subtitle,
  icon,
}: {
  title: ReactNode;
  subtitle?: ReactNode;
  icon?: ReactNode;
}) {
  return (
    <header className="flex items-start gap-3">
      {icon}
      <div>
        <h1 className="text-2xl font-semibold" data-testid="page-title">
          {title}
        </h1>
        {subtitle ? <p className="mt-1 text-sm text-neutral-500">{subtitle}</p> : null}
      </div>
    </header>
  );
}

import type { ReactNode } from "react";
import { PageHeading } from "../../../components/ui/pageHeading";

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
      <PageHeading title={title} subtitle={subtitle} icon={icon} />
      {children}
    </div>
  );
}

// The frame every analytics card shares, and the loading and failure faces of the two cards
// that always show.
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Card } from "../../../components/ui/card";

export { Card };

/** The title over two grey bars while the answer is on its way. */
export function LoadingCard({ title }: { title: string }) {
  return (
    <Card title={title}>
      <div aria-busy="true" className="space-y-3">
        <div className="h-4 w-2/3 animate-pulse rounded bg-neutral-200 dark:bg-neutral-800" />
        <div className="h-4 w-1/2 animate-pulse rounded bg-neutral-200 dark:bg-neutral-800" />
      </div>
    </Card>
  );
}

/** The title and why there is nothing to show. */
export function FailedCard({ title, error }: { title: string; error: Error | null }) {
  const { t } = useTranslation();
  return (
    <Card title={title} className="border-red-200 bg-red-50 dark:border-red-900 dark:bg-red-950/40">
      <p role="alert" className="text-sm text-red-700 dark:text-red-300">
        {error?.message || t("analytics_unavailable")}
      </p>
    </Card>
  );
}

export const EmptyText = ({ children }: { children: ReactNode }) => (
  <p className="text-sm text-neutral-500">{children}</p>
);

/** A card of two panels side by side, each under its own heading. */
export function SplitCard({ panels }: { panels: [Panel, Panel] }) {
  return (
    <section
      aria-label={panels[0].title}
      className="grid gap-6 rounded-xl border border-neutral-200 bg-white p-5 shadow-sm md:grid-cols-2 dark:border-neutral-800 dark:bg-neutral-900"
    >
      {panels.map((panel) => (
        <div key={panel.title} role="group" aria-label={panel.title}>
          <h2 className="mb-3 text-base font-semibold">{panel.title}</h2>
          {panel.body}
        </div>
      ))}
    </section>
  );
}

interface Panel {
  title: string;
  body: ReactNode;
}

import type { ReactNode } from "react";
import { cn } from "../../lib/cn";

/** A part of a row or card (chips, tags, participants) whose clicks do not open the recording. */
export function StopRowClick({ className, children }: { className?: string; children: ReactNode }) {
  return (
    // Only swallows the bubbling click and key; the controls inside stay reachable on their own.
    <div
      className={cn("min-w-0", className)}
      onClick={(event) => event.stopPropagation()}
      onKeyDown={(event) => event.stopPropagation()}
    >
      {children}
    </div>
  );
}

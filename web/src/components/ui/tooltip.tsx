import * as RadixTooltip from "@radix-ui/react-tooltip";
import type { ReactElement, ReactNode } from "react";
import { layers } from "./layers";

/**
 * A short hint beside a control, shown on hover and on keyboard focus, above every other layer.
 * Without `content` the control is rendered alone. A disabled control receives no pointer or
 * focus events, so with `disabledTrigger` it sits in a focusable box that takes them instead.
 */
export function Tooltip({
  content,
  side = "top",
  disabledTrigger = false,
  children,
}: {
  content: ReactNode;
  side?: "top" | "right" | "bottom" | "left";
  disabledTrigger?: boolean;
  children: ReactElement;
}) {
  if (content === null || content === undefined || content === "") return children;
  return (
    <RadixTooltip.Provider delayDuration={200}>
      <RadixTooltip.Root>
        <RadixTooltip.Trigger asChild>
          {disabledTrigger ? (
            <span tabIndex={0} className="inline-flex [&>*]:pointer-events-none">
              {children}
            </span>
          ) : (
            children
          )}
        </RadixTooltip.Trigger>
        <RadixTooltip.Portal>
          <RadixTooltip.Content
            side={side}
            sideOffset={8}
            className="max-w-xs rounded-md bg-neutral-900 px-2 py-1 text-xs text-white shadow"
            style={{ zIndex: layers.tooltip }}
          >
            {content}
          </RadixTooltip.Content>
        </RadixTooltip.Portal>
      </RadixTooltip.Root>
    </RadixTooltip.Provider>
  );
}

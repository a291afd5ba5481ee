import * as RadixTooltip from "@radix-ui/react-tooltip";
import {
  createContext,
  useContext,
  useLayoutEffect,
  useRef,
  useState,
  type HTMLAttributes,
  type ReactElement,
  type ReactNode,
} from "react";
import { layers } from "./layers";

/** True inside a `TooltipsOnApproach` box that the pointer and the focus have not reached yet. */
const HeldBack = createContext(false);

const FOCUSABLE = "a[href], button, input, select, textarea, [tabindex]";

const focusablesIn = (box: HTMLElement | null) =>
  box ? Array.from(box.querySelectorAll<HTMLElement>(FOCUSABLE)) : [];

/**
 * A box whose tooltips are built when the pointer or the focus first comes into it: each closed
 * hint costs about as much as what it sits on, and a page of rows would build them all. Until
 * then the controls are there as they are, without their hints. Building the hints draws the
 * controls anew, so the one the focus came to takes it again (and shows its hint).
 */
export function TooltipsOnApproach({
  children,
  ...props
}: HTMLAttributes<HTMLDivElement> & { children: ReactNode }) {
  const [built, setBuilt] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const focusedAt = useRef(-1);
  const pointerAt = useRef<{ x: number; y: number } | null>(null);
  useLayoutEffect(() => {
    if (!built) return;
    if (focusedAt.current >= 0) focusablesIn(box.current)[focusedAt.current]?.focus();
    focusedAt.current = -1;
    // The control the pointer came onto is new: it is told the pointer is over it, as the old one
    // was, so that its hint comes without waiting for the pointer to move again. After this
    // drawing is done, which takes no events while it lasts.
    const at = pointerAt.current;
    pointerAt.current = null;
    const under = at && document.elementFromPoint(at.x, at.y);
    if (!under || !box.current?.contains(under) || typeof PointerEvent !== "function") return;
    const moved = new PointerEvent("pointermove", {
      bubbles: true,
      pointerType: "mouse",
      clientX: at.x,
      clientY: at.y,
    });
    const timer = window.setTimeout(() => under.dispatchEvent(moved));
    return () => window.clearTimeout(timer);
  }, [built]);
  return (
    <div
      {...props}
      ref={box}
      onPointerEnter={(event) => {
        props.onPointerEnter?.(event);
        // Touch shows no hints; a control drawn anew under a finger would lose its tap.
        if (built || event.pointerType === "touch") return;
        pointerAt.current = { x: event.clientX, y: event.clientY };
        setBuilt(true);
      }}
      onFocus={(event) => {
        props.onFocus?.(event);
        if (built) return;
        focusedAt.current = focusablesIn(box.current).indexOf(event.target as HTMLElement);
        setBuilt(true);
      }}
    >
      <HeldBack.Provider value={!built}>{children}</HeldBack.Provider>
    </div>
  );
}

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
  const heldBack = useContext(HeldBack);
  if (content === null || content === undefined || content === "") return children;
  const trigger = disabledTrigger ? (
    <span tabIndex={0} className="inline-flex [&>*]:pointer-events-none">
      {children}
    </span>
  ) : (
    children
  );
  if (heldBack) return trigger;
  return (
    <RadixTooltip.Provider delayDuration={200}>
      <RadixTooltip.Root>
        <RadixTooltip.Trigger asChild>{trigger}</RadixTooltip.Trigger>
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

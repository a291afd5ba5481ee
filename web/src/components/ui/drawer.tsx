import * as Dialog from "@radix-ui/react-dialog";
import { cva } from "class-variance-authority";
import { AnimatePresence, motion } from "motion/react";
import type { ReactNode } from "react";
import { cn } from "../../lib/cn";
import { layers } from "./layers";
import { keepOpenOnToasts, useFocusReturn } from "./modal";

// The window's height: what does not fit scrolls inside the sheet.
const panelVariants = cva(
  "fixed inset-y-0 right-0 flex w-80 max-w-full flex-col overflow-y-auto shadow-2xl",
  {
    variants: {
      tone: {
        surface: "bg-white text-neutral-900 dark:bg-neutral-900 dark:text-neutral-100",
        /** The header's deep colour in either theme, for the app's own navigation. */
        chrome: "bg-[#1D1939] text-white",
      },
    },
    defaultVariants: { tone: "surface" },
  },
);

export type DrawerTone = "surface" | "chrome";

/**
 * A side sheet sliding in from the right edge over a dimmed window: a modal dialog, so focus
 * stays inside while it is open and goes back to where it was after. Escape and the backdrop call
 * `onClose`; it stays on screen until its slide out has ended. Name it with `ModalTitle`, close
 * it from inside with `ModalClose`; `noDescription` as for `Modal`.
 */
export function Drawer({
  open,
  onClose,
  tone = "surface",
  className,
  noDescription = false,
  children,
}: {
  open: boolean;
  onClose: () => void;
  tone?: DrawerTone;
  className?: string;
  noDescription?: boolean;
  children: ReactNode;
}) {
  const focusReturn = useFocusReturn();
  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && onClose()}>
      <AnimatePresence>
        {open ? (
          <Dialog.Portal forceMount>
            <Dialog.Overlay asChild forceMount>
              <motion.div
                className="fixed inset-0 bg-black/50"
                style={{ zIndex: layers.drawerBackdrop }}
                initial={{ opacity: 0 }}
                animate={{ opacity: 1 }}
                exit={{ opacity: 0 }}
                transition={{ duration: 0.2 }}
              />
            </Dialog.Overlay>
            <Dialog.Content
              asChild
              forceMount
              onInteractOutside={keepOpenOnToasts}
              {...focusReturn}
              {...(noDescription ? { "aria-describedby": undefined } : {})}
            >
              <motion.aside
                className={cn(panelVariants({ tone }), className)}
                style={{ zIndex: layers.drawer }}
                initial={{ x: "100%" }}
                animate={{ x: 0 }}
                exit={{ x: "100%" }}
                transition={{ type: "spring", stiffness: 320, damping: 34 }}
              >
                {children}
              </motion.aside>
            </Dialog.Content>
          </Dialog.Portal>
        ) : null}
      </AnimatePresence>
    </Dialog.Root>
  );
}

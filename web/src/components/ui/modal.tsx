import * as Dialog from "@radix-ui/react-dialog";
import { useRef, type ReactNode } from "react";
import { cn } from "../../lib/cn";

/**
 * A centred dialog over a dimmed window, above the floating meeting card; closing it any way
 * (Escape, the backdrop) calls `onClose`. `className` adds to or overrides the panel's classes.
 */
export function Modal({
  open,
  onClose,
  className,
  children,
}: {
  open: boolean;
  onClose: () => void;
  className?: string;
  children: ReactNode;
}) {
  // The primitive hands the focus back to a trigger of its own, which this dialog (opened by its
  // caller's state) does not have: the element that had the focus when it opened takes it back.
  const returnFocus = useRef<Element | null>(null);
  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-[1100] bg-black/50" />
        <Dialog.Content
          className={cn(
            "fixed top-1/2 left-1/2 z-[1100] w-full max-w-md -translate-x-1/2 -translate-y-1/2 rounded-xl bg-white p-6 shadow-2xl dark:bg-neutral-900",
            className,
          )}
          onOpenAutoFocus={() => {
            returnFocus.current = document.activeElement;
          }}
          onCloseAutoFocus={(event) => {
            event.preventDefault();
            const target = returnFocus.current;
            returnFocus.current = null;
            if (target instanceof HTMLElement && target.isConnected) target.focus();
          }}
        >
          {children}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

/** The dialog's heading: assistive technology announces it as the dialog's name. */
export function ModalTitle({ className, children }: { className?: string; children: ReactNode }) {
  return <Dialog.Title className={cn("text-lg font-semibold", className)}>{children}</Dialog.Title>;
}

/** The line under the heading: assistive technology reads it as the dialog's description. */
export function ModalDescription({
  className,
  children,
}: {
  className?: string;
  children: ReactNode;
}) {
  return (
    <Dialog.Description className={cn("text-sm text-neutral-500", className)}>
      {children}
    </Dialog.Description>
  );
}

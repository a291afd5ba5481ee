import * as Dialog from "@radix-ui/react-dialog";
import { X } from "lucide-react";
import { useRef, type ReactNode, type RefObject } from "react";
import { cn } from "../../lib/cn";
import { Button } from "./button";
import { layers } from "./layers";
import { isOnToast } from "./toast";

/**
 * Gives focus back to the control that had it when the dialog opened. The primitive returns it
 * only to its own trigger element; the kit's dialogs are opened by state from any button.
 */
export function useFocusReturn(initialFocus?: RefObject<HTMLElement | null>) {
  const opener = useRef<HTMLElement | null>(null);
  return {
    onOpenAutoFocus: (event: Event) => {
      const active = document.activeElement;
      opener.current = active instanceof HTMLElement && active !== document.body ? active : null;
      const target = initialFocus?.current;
      if (target) {
        event.preventDefault();
        target.focus();
      }
    },
    onCloseAutoFocus: (event: Event) => {
      event.preventDefault();
      if (opener.current?.isConnected) opener.current.focus();
      opener.current = null;
    },
  };
}

/**
 * Keeps a dialog open when a toast shown over it is pressed (dismissed, say): the toast is not
 * part of the dialog, but neither is it the window under it.
 */
export function keepOpenOnToasts(event: Event) {
  if (isOnToast(event.target)) event.preventDefault();
}

/**
 * A centred dialog over a dimmed window, above the floating meeting card, scrolling inside when it
 * is taller than the window; closing it any way
 * (Escape, the backdrop) calls `onClose`, and focus goes back to where it was before it opened.
 * `className` adds to or overrides the panel's classes. A dialog without a `ModalDescription`
 * sets `noDescription`, so that nothing points assistive technology at a missing description.
 * `initialFocus` names the control that takes the focus on opening, in place of the first one.
 */
export function Modal({
  open,
  onClose,
  className,
  overlayClassName,
  noDescription = false,
  initialFocus,
  children,
}: {
  open: boolean;
  onClose: () => void;
  className?: string;
  /** Adds to the backdrop's classes: a blur, say. */
  overlayClassName?: string;
  noDescription?: boolean;
  initialFocus?: RefObject<HTMLElement | null>;
  children: ReactNode;
}) {
  const focusReturn = useFocusReturn(initialFocus);
  // A closed dialog is nothing to draw: pages hold many of them (a few in every list row), so
  // they cost nothing until one opens. Focus still goes back on closing, as the primitive
  // returns it once its content has left.
  if (!open) return null;
  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay
          className={cn("fixed inset-0 bg-black/50", overlayClassName)}
          style={{ zIndex: layers.dialog }}
        />
        <Dialog.Content
          className={cn(
            // Never taller than the window less a margin: what does not fit scrolls inside.
            "fixed top-1/2 left-1/2 max-h-[calc(100dvh-2rem)] w-full max-w-md -translate-x-1/2 -translate-y-1/2 overflow-y-auto rounded-xl bg-white p-6 shadow-2xl dark:bg-neutral-900",
            className,
          )}
          style={{ zIndex: layers.dialog }}
          onInteractOutside={keepOpenOnToasts}
          {...focusReturn}
          {...(noDescription ? { "aria-describedby": undefined } : {})}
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

/** A button that closes the enclosing dialog or side sheet, as Escape does. */
export const ModalClose = Dialog.Close;

/** The dialog's title with a close button at the right, named `closeLabel`. */
export function ModalHeader({
  title,
  closeLabel,
  closeDisabled = false,
  className,
}: {
  title: ReactNode;
  closeLabel: string;
  closeDisabled?: boolean;
  className?: string;
}) {
  return (
    <div className={cn("flex items-start justify-between gap-4", className)}>
      <ModalTitle>{title}</ModalTitle>
      <ModalClose asChild>
        <Button
          variant="ghost"
          size="icon"
          aria-label={closeLabel}
          disabled={closeDisabled}
          className="-mt-2 -mr-2 shrink-0"
        >
          <X className="h-4 w-4" aria-hidden />
        </Button>
      </ModalClose>
    </div>
  );
}

import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  useSyncExternalStore,
  type ReactNode,
} from "react";
// Fixed class lists that never override each other: joining is enough, no merging library at start.
import { clsx } from "clsx";
import { layers } from "./layers";
import type { ToastIconName, ToastType } from "./toastTypes";

export type { ToastType } from "./toastTypes";

export interface ToastAction {
  label: string;
  onClick: () => void;
}

export interface ToastInput {
  title: string;
  description?: string;
  type?: ToastType | string;
  duration?: number;
  action?: ToastAction;
  onDismiss?: () => void;
  /**
   * Called, in place of `onDismiss`, when newer toasts push this one out of the five shown: an
   * owner that must learn that its toast is gone (however it went) listens to both.
   */
  onPushedOut?: () => void;
}

export interface Toast extends ToastInput {
  id: string;
  type: ToastType;
  duration: number;
}

export const TOAST_EVENT = "qai-toast";
export const DEFAULT_TOAST_DURATION_MS = 4000;
const MAX_TOASTS = 5;
const ENTER_DELAY_MS = 10;
const EXIT_MS = 300;

interface ToastContextValue {
  addToast: (toast: ToastInput) => string;
  /** Changes a toast still shown, whose words follow what it tells of; its time runs anew. */
  updateToast: (id: string, change: Partial<ToastInput>) => void;
  removeToast: (id: string) => void;
  clearAllToasts: () => void;
}

const ToastContext = createContext<ToastContextValue | null>(null);

function newId(): string {
  let id = "";
  while (id.length < 9) id += Math.random().toString(36).slice(2);
  return id.slice(0, 9);
}

const TYPES: readonly ToastType[] = ["success", "error", "warning", "info"];

function shownToast(input: ToastInput, id: string): Toast {
  return {
    ...input,
    id,
    type: TYPES.includes(input.type as ToastType) ? (input.type as ToastType) : "info",
    duration: input.duration ? input.duration : DEFAULT_TOAST_DURATION_MS,
  };
}

/** Whether a press or focus lands on a toast, which lies over any dialog open under it. */
export function isOnToast(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest("[data-toast-region]") !== null;
}

/** Shows a toast from anywhere, also outside the component tree. */
export function dispatchToast(toast: ToastInput): void {
  window.dispatchEvent(new CustomEvent(TOAST_EVENT, { detail: toast }));
}

export function ToastProvider({ children }: { children: ReactNode }) {
  const [toasts, setToasts] = useState<Toast[]>([]);
  // The list as last set, so that a burst of toasts in one tick sees each other and the ones
  // pushed out are known outside a state updater (which may run twice).
  const list = useRef<Toast[]>([]);
  // Toasts already closed and playing their exit: pushed out then, they are gone already.
  const closing = useRef(new Set<string>());
  const commit = useCallback((next: Toast[]) => {
    list.current = next;
    const ids = new Set(next.map((t) => t.id));
    for (const id of closing.current) if (!ids.has(id)) closing.current.delete(id);
    setToasts(next);
  }, []);
  const markClosing = useCallback((id: string) => closing.current.add(id), []);

  const addToast = useCallback(
    (input: ToastInput) => {
      const toast = shownToast(input, newId());
      const next = [...list.current, toast];
      const pushedOut = next
        .slice(0, Math.max(0, next.length - MAX_TOASTS))
        .filter((gone) => !closing.current.has(gone.id));
      // The oldest leave at once, without their onDismiss.
      commit(next.slice(-MAX_TOASTS));
      for (const gone of pushedOut) {
        try {
          gone.onPushedOut?.();
        } catch {
          // a failing callback never keeps a toast
        }
      }
      return toast.id;
    },
    [commit],
  );
  const updateToast = useCallback(
    (id: string, change: Partial<ToastInput>) => {
      commit(
        list.current.map((toast) =>
          toast.id === id ? shownToast({ ...toast, ...change }, id) : toast,
        ),
      );
    },
    [commit],
  );
  const removeToast = useCallback(
    (id: string) => commit(list.current.filter((t) => t.id !== id)),
    [commit],
  );
  const clearAllToasts = useCallback(() => commit([]), [commit]);

  useEffect(loadIcons, []);

  useEffect(() => {
    const onEvent = (event: Event) => {
      const detail = (event as CustomEvent<ToastInput | undefined>).detail;
      if (detail) addToast(detail);
    };
    window.addEventListener(TOAST_EVENT, onEvent);
    return () => window.removeEventListener(TOAST_EVENT, onEvent);
  }, [addToast]);

  const value = useMemo(
    () => ({ addToast, updateToast, removeToast, clearAllToasts }),
    [addToast, updateToast, removeToast, clearAllToasts],
  );

  return (
    <ToastContext.Provider value={value}>
      {children}
      {/* An open dialog hides the rest of the window from assistive technology; toasts shown
          over it are still read out. */}
      <div
        data-radix-aria-hidden-exclude
        data-toast-region
        className="pointer-events-none fixed top-4 right-4 flex w-96 max-w-[calc(100vw-2rem)] flex-col gap-3"
        style={{ zIndex: layers.toast }}
      >
        {[...toasts].reverse().map((toast) => (
          <ToastItem key={toast.id} toast={toast} onClosing={markClosing} onRemove={removeToast} />
        ))}
      </div>
    </ToastContext.Provider>
  );
}

// The icon set loads after start, when the provider mounts. A toast shown before it is in keeps
// its icon's place empty meanwhile rather than wait: its text is what matters.
let icons: typeof import("./toastIcons") | null = null;
let loadingIcons: Promise<void> | null = null;
const iconWaiters = new Set<() => void>();

function loadIcons(): void {
  loadingIcons ??= import("./toastIcons").then(
    (module) => {
      icons = module;
      iconWaiters.forEach((notify) => notify());
    },
    () => {
      loadingIcons = null; // tried again by the next toast
    },
  );
}

function subscribeIcons(notify: () => void): () => void {
  iconWaiters.add(notify);
  loadIcons();
  return () => iconWaiters.delete(notify);
}

function ToastIcon({ name, className }: { name: ToastIconName; className: string }) {
  const loaded = useSyncExternalStore(subscribeIcons, () => icons);
  if (!loaded) return <span className={className} aria-hidden />;
  const Icon = loaded.default;
  return <Icon name={name} className={className} />;
}

const STYLE: Record<ToastType, { className: string; iconClass: string }> = {
  success: {
    className:
      "border-green-200 bg-green-50 text-green-900 dark:border-green-800 dark:bg-green-950 dark:text-green-100",
    iconClass: "text-green-600 dark:text-green-400",
  },
  error: {
    className:
      "border-red-200 bg-red-50 text-red-900 dark:border-red-800 dark:bg-red-950 dark:text-red-100",
    iconClass: "text-red-600 dark:text-red-400",
  },
  warning: {
    className:
      "border-yellow-200 bg-yellow-50 text-yellow-900 dark:border-yellow-800 dark:bg-yellow-950 dark:text-yellow-100",
    iconClass: "text-yellow-600 dark:text-yellow-400",
  },
  info: {
    className:
      "border-blue-200 bg-blue-50 text-blue-900 dark:border-blue-800 dark:bg-blue-950 dark:text-blue-100",
    iconClass: "text-blue-600 dark:text-blue-400",
  },
};

function ToastItem({
  toast,
  onClosing,
  onRemove,
}: {
  toast: Toast;
  onClosing: (id: string) => void;
  onRemove: (id: string) => void;
}) {
  const [entered, setEntered] = useState(false);
  const [leaving, setLeaving] = useState(false);
  const closed = useRef(false);

  const close = useCallback(
    (notify: boolean) => {
      if (closed.current) return;
      closed.current = true;
      onClosing(toast.id);
      if (notify) {
        try {
          toast.onDismiss?.();
        } catch {
          // a failing callback never keeps a toast open
        }
      }
      setLeaving(true);
      setTimeout(() => onRemove(toast.id), EXIT_MS);
    },
    [toast, onClosing, onRemove],
  );

  useEffect(() => {
    const enter = setTimeout(() => setEntered(true), ENTER_DELAY_MS);
    const expire = setTimeout(() => close(true), toast.duration);
    return () => {
      clearTimeout(enter);
      clearTimeout(expire);
    };
  }, [toast.duration, close]);

  const { className, iconClass } = STYLE[toast.type];
  const shown = entered && !leaving;
  return (
    <div
      role={toast.type === "error" ? "alert" : "status"}
      data-toast-type={toast.type}
      className={clsx(
        "pointer-events-auto flex items-start gap-3 rounded-lg border p-4 shadow-lg transition-all duration-300 ease-out",
        className,
        shown ? "translate-x-0 scale-100 opacity-100" : "translate-x-full scale-95 opacity-0",
      )}
    >
      <ToastIcon name={toast.type} className={clsx("mt-0.5 h-5 w-5 shrink-0", iconClass)} />
      <div className="min-w-0 flex-1">
        <p className="truncate font-medium">{toast.title}</p>
        {toast.description ? (
          <p className="mt-1 text-sm break-words opacity-90">{toast.description}</p>
        ) : null}
        {toast.action ? (
          <button
            type="button"
            className="mt-2 text-sm font-medium underline underline-offset-2"
            onClick={() => {
              try {
                toast.action?.onClick();
              } catch {
                // as above
              }
              close(false);
            }}
          >
            {toast.action.label}
          </button>
        ) : null}
      </div>
      <button
        type="button"
        aria-label="Dismiss"
        className="shrink-0 opacity-60 hover:opacity-100"
        onClick={() => close(true)}
      >
        <ToastIcon name="dismiss" className="h-4 w-4" />
      </button>
    </div>
  );
}

export function useToast(): ToastContextValue {
  const context = useContext(ToastContext);
  if (!context) throw new Error("useToast must be used within a ToastProvider");
  return context;
}

interface ToastOptions {
  description?: string;
  duration?: number;
  autoClose?: number;
  action?: ToastAction;
  onDismiss?: () => void;
  onPushedOut?: () => void;
}

export function useToastActions() {
  const { addToast } = useToast();
  return useMemo(() => {
    const show =
      (type: ToastType) =>
      (title: string, options: ToastOptions = {}) => {
        const { duration, autoClose, ...rest } = options;
        const chosen = duration ?? autoClose;
        return addToast({
          ...rest,
          title,
          type,
          ...(chosen !== undefined ? { duration: chosen } : {}),
        });
      };
    return {
      success: show("success"),
      error: show("error"),
      info: show("info"),
      warning: show("warning"),
    };
  }, [addToast]);
}

// The toast's kinds and icon names, apart from both the toasts and their lazily loaded icons so
// that neither module needs the other's types.
export type ToastType = "success" | "error" | "warning" | "info";

export type ToastIconName = ToastType | "dismiss";

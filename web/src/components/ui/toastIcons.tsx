// The toasts' icons, in a chunk of their own that loads with the first toast.
import { AlertTriangle, CheckCircle2, Info, X, XCircle } from "lucide-react";
import type { ToastIconName } from "./toastTypes";

const ICONS = {
  success: CheckCircle2,
  error: XCircle,
  warning: AlertTriangle,
  info: Info,
  dismiss: X,
} as const;

export default function ToastIcon({ name, className }: { name: ToastIconName; className: string }) {
  const Icon = ICONS[name];
  return <Icon className={className} aria-hidden />;
}

// Last-resort error displays for failures outside React's render.

import { layers } from "../components/ui/layers";

/** Covers the window with the error; every call stacks one more overlay. Text only, never markup. */
export function showFatalErrorOverlay(message: string, stack = ""): void {
  try {
    const overlay = document.createElement("div");
    overlay.setAttribute("role", "alert");
    overlay.dataset.fatalErrorOverlay = "";
    Object.assign(overlay.style, {
      position: "fixed",
      inset: "0",
      zIndex: String(layers.fatal),
      background: "#1a1a1a",
      color: "#ffffff",
      fontFamily: "ui-monospace, SFMono-Regular, Menlo, monospace",
      padding: "24px",
      overflow: "auto",
    });
    const heading = document.createElement("h2");
    heading.textContent = "⚠️ Application Error";
    heading.style.margin = "0 0 12px";
    const intro = document.createElement("p");
    intro.textContent = "The app encountered an error. Details below:";
    const details = document.createElement("pre");
    details.textContent = `${message}\n\n${stack}`;
    Object.assign(details.style, {
      color: "#4ade80",
      whiteSpace: "pre-wrap",
      maxHeight: "60vh",
      overflow: "auto",
      background: "#111",
      padding: "12px",
    });
    const hint = document.createElement("p");
    hint.textContent = "Check the browser console (F12) for more details.";
    overlay.append(heading, intro, details, hint);
    document.body.appendChild(overlay);
  } catch (failure) {
    console.error("Fatal error (overlay failed):", message, stack, failure);
  }
}

/** Start-up step 5: uncaught errors and unhandled rejections end in the overlay. */
export function installGlobalErrorHandlers(): void {
  window.addEventListener("error", (event: ErrorEvent) => {
    const error = event.error as { message?: unknown; stack?: unknown } | undefined;
    const message =
      (typeof error?.message === "string" && error.message) || event.message || "Unknown error";
    const stack = typeof error?.stack === "string" ? error.stack : "";
    console.error("❌ Global error caught:", message);
    console.error("Stack trace:", stack);
    console.error("Full error object:", event.error);
    showFatalErrorOverlay(message, stack);
  });
  window.addEventListener("unhandledrejection", (event: PromiseRejectionEvent) => {
    const reason: unknown = event.reason;
    const message = reason instanceof Error ? reason.message : String(reason);
    const stack = reason instanceof Error ? (reason.stack ?? "") : "";
    console.error("❌ Unhandled promise rejection:", message);
    console.error("Stack trace:", stack);
    console.error("Full reason:", reason);
    showFatalErrorOverlay(`Unhandled Promise Rejection: ${message}`, stack);
  });
}

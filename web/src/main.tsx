import { StrictMode, useLayoutEffect, type ReactNode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./app/App";
import { installGlobalErrorHandlers } from "./app/fatalErrors";
import { applyZoom, readStoredZoom } from "./app/layout/zoom";
import { i18nReady, initI18n } from "./i18n";
import { config } from "./lib/settings";

// Start-up, in order. Error reporting and product analytics join with the telemetry work.
config(); // a misconfigured build stops here
initI18n();
installGlobalErrorHandlers();
applyZoom(readStoredZoom());

// Start-up marks for the start-up bench: the page's load and React's first commit, through the
// page's console (which the core writes out only when asked to).
window.addEventListener("load", () => console.info("[startup] page loaded"), { once: true });
function FirstCommit({ children }: { children: ReactNode }) {
  useLayoutEffect(() => console.info("[startup] first render"), []);
  return children;
}

const root = document.getElementById("root");
if (!root) throw new Error("index.html is missing #root");

void i18nReady().then(() =>
  createRoot(root).render(
    <StrictMode>
      <FirstCommit>
        <App />
      </FirstCommit>
    </StrictMode>,
  ),
);

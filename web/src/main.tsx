import { StrictMode, useLayoutEffect, type ReactNode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./app/App";
import { installGlobalErrorHandlers } from "./app/fatalErrors";
import { applyZoom, readStoredZoom } from "./app/layout/zoom";
import { addJapaneseFaces, preloadStartFonts } from "./app/startFonts";
import { i18nReady, initI18n, menuLanguage } from "./i18n";
import { config } from "./lib/settings";

// Start-up, in order. Error reporting and product analytics join with the telemetry work.
config(); // a misconfigured build stops here
const i18n = initI18n();
installGlobalErrorHandlers();
applyZoom(readStoredZoom());
preloadStartFonts(menuLanguage(i18n.language));
i18n.on("languageChanged", (code: string) => {
  if (menuLanguage(code) === "jp") addJapaneseFaces();
});

// Start-up marks for the start-up bench: the page's load and React's first commit, through the
// page's console (which the core writes out only when asked to).
window.addEventListener("load", () => console.info("[startup] page loaded"), { once: true });
function FirstCommit({ children }: { children: ReactNode }) {
  useLayoutEffect(() => {
    console.info("[startup] first render");
    // The Japanese rules for the other languages wait until the first screen is up and the page
    // has loaded (its load event would wait for them too).
    const later = () =>
      typeof window.requestIdleCallback === "function"
        ? requestIdleCallback(addJapaneseFaces)
        : setTimeout(addJapaneseFaces);
    if (document.readyState === "complete") later();
    else window.addEventListener("load", later, { once: true });
  }, []);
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

import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./app/App";
import { installGlobalErrorHandlers } from "./app/fatalErrors";
import { applyZoom, readStoredZoom } from "./app/layout/zoom";
import { initI18n } from "./i18n";
import { config } from "./lib/settings";

// Start-up, in order. Error reporting and product analytics join with the telemetry work.
config(); // a misconfigured build stops here
initI18n();
installGlobalErrorHandlers();
applyZoom(readStoredZoom());

const root = document.getElementById("root");
if (!root) throw new Error("index.html is missing #root");

createRoot(root).render(
  <StrictMode>
    <App />
  </StrictMode>,
);

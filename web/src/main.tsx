import { StrictMode, useLayoutEffect, type ReactNode } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import "./app/app.css";
import "virtual:fonts.css";
import { installGlobalErrorHandlers } from "./app/fatalErrors";
import { applyZoom, readStoredZoom } from "./app/layout/zoom";
import { addJapaneseFaces } from "./app/startFonts";
import { AuthLoadingScreen } from "./features/auth/AuthLoadingScreen";
import { i18nReady, initI18n, menuLanguage } from "./i18n";
import { initAnalytics } from "./lib/analytics";
import { initErrorReporting, rootErrorHooks } from "./lib/errorReporting";
import { prepareDateFormats } from "./lib/format";
import { whenIdle } from "./lib/idle";
import { config } from "./lib/settings";

// The interface below the first screen (providers, routes, the sign-in state, the recording
// state) is a chunk of its own, fetched while this script runs. Until it is in, the first screen
// is the loading screen that the sign-in check shows anyway.
const appChunk = import("./app/App");

// Start-up, in order. Error reporting comes first so that even a failed start is reported.
void initErrorReporting();
config(); // a misconfigured build stops here
const i18n = initI18n();
void initAnalytics();
installGlobalErrorHandlers();
applyZoom(readStoredZoom());
// Japanese needs its faces at once, not only once the first screen is up.
const facesFor = (code: string) => {
  if (menuLanguage(code) === "jp") addJapaneseFaces();
};
facesFor(i18n.language);
i18n.on("languageChanged", facesFor);

// Start-up marks for the start-up bench: the page's load, React's first commit and the whole
// interface's, through the page's console (which the core writes out only when asked to).
window.addEventListener("load", () => console.info("[startup] page loaded"), { once: true });
function FirstCommit({ children }: { children: ReactNode }) {
  useLayoutEffect(() => {
    console.info("[startup] first render");
    // The Japanese rules for the other languages wait until the first screen is up and the page
    // has loaded (its load event would wait for them too); so does the date formatters' data.
    const later = () => {
      whenIdle(addJapaneseFaces);
      whenIdle(prepareDateFormats);
    };
    if (document.readyState === "complete") later();
    else window.addEventListener("load", later, { once: true });
  }, []);
  return children;
}
// The whole interface's first commit, once its chunk is in.
function AppCommit({ children }: { children: ReactNode }) {
  useLayoutEffect(() => console.info("[startup] app rendered"), []);
  return children;
}

const root = document.getElementById("root");
if (!root) throw new Error("index.html is missing #root");

// The first screen is rendered at once, not on a later task: every task between the script and
// the first commit delays what the user sees. The interface replaces it as soon as its chunk is
// in (an update of the root, not a suspended tree, whose reveal would be held back).
function renderApp(container: HTMLElement) {
  const reactRoot = createRoot(container, rootErrorHooks);
  const show = (screen: ReactNode) =>
    flushSync(() =>
      reactRoot.render(
        <StrictMode>
          <FirstCommit>{screen}</FirstCommit>
        </StrictMode>,
      ),
    );
  show(<AuthLoadingScreen />);
  void appChunk.then(({ App }) =>
    show(
      <AppCommit>
        <App />
      </AppCommit>,
    ),
  );
}
// English comes with the script; another language's catalogue is fetched first, so the first
// screen is not English first.
if (i18n.hasLoadedNamespace("translation")) renderApp(root);
else void i18nReady().then(() => renderApp(root));

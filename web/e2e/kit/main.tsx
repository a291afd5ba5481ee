// One kit component on a page of its own: the path names the page ("/modal"); any other path
// lists the pages.
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { initI18n } from "../../src/i18n";
import "./kit.css";
import { kitPages, type KitPageName } from "./pages";

// Components with texts of their own read them from the interface's catalogue, as in the app.
initI18n();

const name = decodeURIComponent(location.pathname.replace(/^\/+|\/+$/g, ""));
const Page = Object.hasOwn(kitPages, name) ? kitPages[name as KitPageName] : null;

const root = document.getElementById("root");
if (!root) throw new Error("the kit page is missing #root");
createRoot(root).render(
  <StrictMode>
    {Page ? (
      // The suite waits for this mark before it drives the page.
      <main data-kit-page={name} className="flex flex-col gap-6 p-6">
        <Page />
      </main>
    ) : (
      <ul className="p-6">
        {Object.keys(kitPages).map((page) => (
          <li key={page}>
            <a href={`/${page}`}>{page}</a>
          </li>
        ))}
      </ul>
    )}
  </StrictMode>,
);

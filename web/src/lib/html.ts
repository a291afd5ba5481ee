// The one way markup from the service reaches the page, and the one way a link from the service
// is followed. The web view never navigates away from the app's own pages: every such link opens
// in the user's browser or mail program through the opener, and only for the schemes below.
import DOMPurify, { type DOMPurify as Purifier } from "dompurify";
import type { MouseEvent as ReactMouseEvent } from "react";
import { openUrl } from "./native";

const ALLOWED_TAGS = [
  "p",
  "br",
  "span",
  "strong",
  "em",
  "b",
  "i",
  "u",
  "a",
  "ul",
  "ol",
  "li",
  "h1",
  "h2",
  "h3",
  "h4",
  "h5",
  "h6",
  "div",
  "blockquote",
  "code",
  "pre",
];
const ALLOWED_ATTR = ["href", "target", "rel", "class"];

const EXTERNAL_SCHEMES = new Set(["http:", "https:", "mailto:"]);

/**
 * The address as the opener is to receive it when it is an absolute http, https or mailto
 * address, else null. Relative addresses are refused: they would resolve against the app's own
 * pages.
 */
export function externalLinkUrl(raw: unknown): string | null {
  if (typeof raw !== "string") return null;
  const text = raw.trim();
  if (text === "") return null;
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    return null;
  }
  return EXTERNAL_SCHEMES.has(url.protocol) ? url.href : null;
}

let purifier: Purifier | undefined;

function getPurifier(): Purifier {
  if (purifier) return purifier;
  // An instance of our own, so the hook below never applies to anyone else's use of the library.
  const instance = DOMPurify(window);
  instance.addHook("afterSanitizeAttributes", (node) => {
    if (!(node instanceof Element)) return;
    const href = node.tagName === "A" ? externalLinkUrl(node.getAttribute("href")) : null;
    if (href === null) {
      node.removeAttribute("href");
      node.removeAttribute("target");
      return;
    }
    node.setAttribute("href", href);
    // Clicks go through the opener; should one slip past, it still gets no handle on this page.
    if (node.hasAttribute("target")) node.setAttribute("target", "_blank");
    node.setAttribute("rel", "noopener noreferrer");
  });
  purifier = instance;
  return instance;
}

/**
 * Cleans rich text from the service for inner HTML: only the elements and attributes above,
 * links only to http, https and mailto addresses. Anything that is not a text gives "".
 */
export function sanitizeHtml(html: unknown): string {
  if (typeof html !== "string" || html === "") return "";
  return getPurifier().sanitize(html, {
    ALLOWED_TAGS,
    ALLOWED_ATTR,
    ALLOW_DATA_ATTR: false,
    ALLOW_ARIA_ATTR: false,
    KEEP_CONTENT: true,
  });
}

/**
 * Opens a link from the service in the user's browser or mail program. Answers false, opening
 * nothing, for an address of any other scheme or when the opener refuses.
 */
export async function openExternalLink(raw: unknown): Promise<boolean> {
  const url = externalLinkUrl(raw);
  if (url === null) return false;
  try {
    await openUrl(url);
    return true;
  } catch (error) {
    console.error("Failed to open URL:", error);
    return false;
  }
}

/**
 * Click handler for a container of sanitised markup: a click on one of its links never navigates
 * the web view; the link opens through the opener instead.
 */
export function handleExternalLinkClick(event: ReactMouseEvent<HTMLElement>): void {
  const target = event.target;
  if (!(target instanceof Element)) return;
  const link = target.closest("a");
  if (!link || !event.currentTarget.contains(link)) return;
  event.preventDefault();
  void openExternalLink(link.getAttribute("href"));
}

// The faces of the interface's language load at start; the Japanese glyph slices' rules wait
// for the first screen unless the interface is Japanese.
import { JAPANESE_SHEET, START_FONTS } from "virtual:fonts";
import type { LanguageCode } from "../i18n";

/** Preloads what the first screen of `language` draws with. */
export function preloadStartFonts(language: LanguageCode): void {
  for (const href of language === "jp" ? START_FONTS.jp : START_FONTS.latin) {
    const link = document.createElement("link");
    link.rel = "preload";
    link.as = "font";
    link.type = "font/woff2";
    // Fonts are fetched in CORS mode; a preload in another mode would be fetched twice.
    link.crossOrigin = "anonymous";
    link.href = href;
    document.head.append(link);
  }
  if (language === "jp") addJapaneseFaces();
}

/**
 * Adds the Japanese glyph slices' rules, once. Every language may show Japanese (the language
 * menu does), and the browser fetches only the slices a text needs.
 */
export function addJapaneseFaces(): void {
  if (document.querySelector(`link[rel=stylesheet][href="${JAPANESE_SHEET}"]`)) return;
  const link = document.createElement("link");
  link.rel = "stylesheet";
  link.href = JAPANESE_SHEET;
  document.head.append(link);
}

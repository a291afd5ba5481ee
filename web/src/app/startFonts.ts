// The faces come by their rules in the start-up style sheet, fetched as the first screen draws
// with them: the window's engine never uses a font preload that a script adds, and fetches the
// face again. The Japanese glyph slices' rules wait for the first screen unless the interface is
// Japanese.
import { JAPANESE_SHEET } from "virtual:fonts";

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

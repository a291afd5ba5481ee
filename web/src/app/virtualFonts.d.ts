// What the font plug-in of vite.config.ts hands the page.
declare module "virtual:fonts" {
  /** Font files to preload at start: for the Japanese interface and for the other languages. */
  export const START_FONTS: { latin: string[]; jp: string[] };
  /** The style sheet with the rules of the Japanese glyph slices. */
  export const JAPANESE_SHEET: string;
}

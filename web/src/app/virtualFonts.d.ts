// What the font plug-in of vite.config.ts hands the page.
declare module "virtual:fonts" {
  /** The style sheet with the rules of the Japanese glyph slices. */
  export const JAPANESE_SHEET: string;
}

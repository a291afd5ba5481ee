// The interface's own fonts: which families, weights and character subsets are bundled, read from
// the font packages' style sheets and served as WOFF2 from "/fonts/" of the app's own scheme.
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");

// Weights the interface uses: normal text, medium, semibold and bold. Japanese has no semibold
// cut; the browser takes bold for it.
const LATIN = ["latin", "latin-ext"];
export const FONT_SELECTION = [
  { pkg: "roboto", weights: [400, 500, 600, 700], subsets: LATIN },
  { pkg: "noto-sans", weights: [400, 500, 600, 700], subsets: LATIN },
  { pkg: "fraunces", weights: [700], subsets: LATIN },
  // Its Japanese glyphs come in numbered slices, each with its own character range.
  { pkg: "zen-kaku-gothic-antique", weights: [400, 500, 700], subsets: [...LATIN, /^\d+$/] },
];

/** The style sheet under "/fonts/" that holds the rules of the Japanese glyph slices. */
export const JAPANESE_SHEET = "japanese.css";

/**
 * The Japanese glyph slices: hundreds of rules that the other languages need only for a stray
 * Japanese word, so they sit in a style sheet of their own instead of the one that blocks start.
 */
export const isJapaneseSlice = (face) => /^\d+$/.test(face.subset);

const wanted = (subsets, name) =>
  subsets.some((s) => (typeof s === "string" ? s === name : s.test(name)));

/** Every bundled face: family, weight, subset, WOFF2 file and character range. */
export function fontFaces() {
  const faces = [];
  for (const { pkg, weights, subsets } of FONT_SELECTION) {
    const dir = path.join(webDir, "node_modules", "@fontsource", pkg);
    for (const weight of weights) {
      const css = readFileSync(path.join(dir, `${weight}.css`), "utf8");
      for (const block of css.matchAll(/@font-face\s*{([^}]*)}/g)) {
        const body = block[1];
        const file = /url\(\.\/files\/([^)]+\.woff2)\)/.exec(body)?.[1];
        const family = /font-family:\s*'([^']+)'/.exec(body)?.[1];
        const range = /unicode-range:\s*([^;]+);/.exec(body)?.[1]?.trim();
        if (!file || !family) continue;
        const subset = file.slice(pkg.length + 1, -`-${weight}-normal.woff2`.length);
        const name = subset.replace(/^\[|\]$/g, "");
        if (!wanted(subsets, name)) continue;
        faces.push({
          family,
          weight,
          subset: name,
          file,
          source: path.join(dir, "files", file),
          range,
        });
      }
    }
  }
  return faces;
}

/** The @font-face rules of the bundled faces, pointing at "/fonts/". */
export function fontFacesCss(faces = fontFaces()) {
  return faces
    .map(
      (f) =>
        `@font-face{font-family:'${f.family}';font-style:normal;font-display:swap;` +
        `font-weight:${f.weight};src:url(/fonts/${f.file}) format('woff2');` +
        (f.range ? `unicode-range:${f.range};` : "") +
        "}",
    )
    .join("\n");
}

// The colours of a chip drawn in a colour of the caller's palette, for each theme, and the
// contrast its text keeps there (WCAG 2: relative luminance of sRGB colours).

/**
 * "tint": the colour at 30 % over the theme's surface (the tags' pills); "solid": the colour
 * itself (a participant's chip).
 */
export type ChipFill = "tint" | "solid";
export type ChipTheme = "light" | "dark";

export interface ChipColors {
  background: string;
  text: string;
}

const CHIP_DARK_TEXT = "#141A21";
const CHIP_LIGHT_TEXT = "#FFFFFF";
/** What a tint is laid over in each theme: the kit's card surfaces. */
const CHIP_SURFACE: Record<ChipTheme, string> = { light: "#FFFFFF", dark: "#171717" };
const TINT = 0.3;

type Rgb = readonly [number, number, number];

/** "#RRGGBB" or "#RGB"; undefined for any other text. */
function parseHex(color: string): Rgb | undefined {
  const hex = color.trim().replace(/^#/, "");
  const full = /^[0-9a-f]{3}$/i.test(hex) ? [...hex].map((d) => d + d).join("") : hex;
  if (!/^[0-9a-f]{6}$/i.test(full)) return undefined;
  const n = Number.parseInt(full, 16);
  return [(n >> 16) & 0xff, (n >> 8) & 0xff, n & 0xff];
}

const toHex = (rgb: Rgb) =>
  `#${rgb.map((c) => Math.round(c).toString(16).padStart(2, "0")).join("")}`.toUpperCase();

/** `share` of `top` over an opaque `under`, as a pill drawn at that opacity shows it. */
const mix = (top: Rgb, under: Rgb, share: number): Rgb => [
  share * top[0] + (1 - share) * under[0],
  share * top[1] + (1 - share) * under[1],
  share * top[2] + (1 - share) * under[2],
];

function luminance([r, g, b]: Rgb): number {
  const linear = (c: number) => {
    const s = c / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

/** The WCAG contrast ratio of two hex colours, from 1 to 21; NaN when either is no hex colour. */
export function contrastRatio(a: string, b: string): number {
  const x = parseHex(a);
  const y = parseHex(b);
  if (!x || !y) return Number.NaN;
  const [hi, lo] = [luminance(x), luminance(y)].sort((p, q) => q - p) as [number, number];
  return (hi + 0.05) / (lo + 0.05);
}

/**
 * The chip's background and the text that reads best on it (dark, else white), in one theme;
 * undefined when the colour is no hex colour.
 */
export function chipColors(
  color: string,
  fill: ChipFill,
  theme: ChipTheme,
): ChipColors | undefined {
  const rgb = parseHex(color);
  const surface = parseHex(CHIP_SURFACE[theme]);
  if (!rgb || !surface) return undefined;
  const background = toHex(fill === "solid" ? rgb : mix(rgb, surface, TINT));
  const text =
    contrastRatio(CHIP_DARK_TEXT, background) >= contrastRatio(CHIP_LIGHT_TEXT, background)
      ? CHIP_DARK_TEXT
      : CHIP_LIGHT_TEXT;
  return { background, text };
}

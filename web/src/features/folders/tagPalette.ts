// The eight tag colours a user picks from, the tones for the other colour names the service may
// hold, and the choice of a new tag's colour.
import type { Tag } from "../library";

export const tagPalette = [
  { name: "red", color: "#E98A9A" },
  { name: "orange", color: "#FFD666" },
  { name: "yellow", color: "#FFE599" },
  { name: "green", color: "#DBFE8F" },
  { name: "brown", color: "#D7B48A" },
  { name: "lightblue", color: "#C1EAFA" },
  { name: "blue", color: "#9FB8FF" },
  { name: "purple", color: "#D3A6FF" },
] as const;

export type TagPaletteName = (typeof tagPalette)[number]["name"];

/** Colours that are not palette names but are shown in a tone of their own. */
export const tagTones = {
  violet: "#FFD666",
  lime: "#DBFE8F",
  amber: "#FFD666",
  rose: "#E98A9A",
  gray: "#C4CDD5",
} as const;

export interface TagTone {
  /** The palette or tone name that was chosen. */
  name: string;
  color: string;
}

const GRAY: TagTone = { name: "gray", color: tagTones.gray };

function isToneName(name: string): name is keyof typeof tagTones {
  return Object.hasOwn(tagTones, name);
}

/** A palette name wins; another known tone name comes next; anything else is gray. */
export function resolveTagTone(color: string | null | undefined): TagTone {
  if (!color) return GRAY;
  const name = color.trim().toLowerCase();
  const entry = tagPalette.find((p) => p.name === name);
  if (entry) return { name: entry.name, color: entry.color };
  const tone = name === "grey" ? "gray" : name;
  return isToneName(tone) ? { name: tone, color: tagTones[tone] } : GRAY;
}

/**
 * A new tag on a recording takes the palette colour after that of the recording's last tag
 * ("red" after "purple"); without a last tag in a palette colour it is "red".
 */
export function nextTagColor(tags: readonly Pick<Tag, "color">[] | undefined): TagPaletteName {
  const last = tags?.at(-1)?.color;
  const at = tagPalette.findIndex((p) => p.name === last);
  if (at < 0) return tagPalette[0].name;
  return tagPalette[(at + 1) % tagPalette.length]!.name;
}

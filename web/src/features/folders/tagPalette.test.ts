import { describe, expect, it } from "vitest";
import { chipColors } from "../../components/ui/chipColors";
import { nextTagColor, resolveTagTone } from "./tagPalette";

describe("resolveTagTone", () => {
  it.each([
    { color: "red", tone: "red", hex: "#E98A9A" },
    { color: "lightblue", tone: "lightblue", hex: "#C1EAFA" },
    { color: "purple", tone: "purple", hex: "#D3A6FF" },
    // Palette names are matched trimmed and without case.
    { color: "Orange ", tone: "orange", hex: "#FFD666" },
    { color: "  BLUE", tone: "blue", hex: "#9FB8FF" },
    // Other known names have tones of their own.
    { color: "Violet", tone: "violet", hex: "#FFD666" },
    { color: "lime", tone: "lime", hex: "#DBFE8F" },
    { color: "amber", tone: "amber", hex: "#FFD666" },
    { color: "ROSE", tone: "rose", hex: "#E98A9A" },
    { color: "grey", tone: "gray", hex: "#C4CDD5" },
    { color: "Gray", tone: "gray", hex: "#C4CDD5" },
    // Anything else, and no colour at all, is gray.
    { color: "teal", tone: "gray", hex: "#C4CDD5" },
    { color: "#FF0000", tone: "gray", hex: "#C4CDD5" },
    { color: "", tone: "gray", hex: "#C4CDD5" },
    { color: undefined, tone: "gray", hex: "#C4CDD5" },
    { color: null, tone: "gray", hex: "#C4CDD5" },
    // A name of the object's own machinery is no tone.
    { color: "constructor", tone: "gray", hex: "#C4CDD5" },
  ])("$color shows $tone", ({ color, tone, hex }) => {
    expect(resolveTagTone(color)).toEqual({ name: tone, color: hex });
  });

  it("shows the tone faint behind dark text", () => {
    // A tag's chip tints its tone: 30 % of #FFD666 over the light surface.
    expect(chipColors(resolveTagTone("Violet").color, "tint", "light")).toEqual({
      background: "#FFF3D1",
      text: "#141A21",
    });
  });
});

describe("nextTagColor", () => {
  it.each([
    { name: "no tags", tags: [], next: "red" },
    { name: "no list", tags: undefined, next: "red" },
    { name: "red then orange", tags: [{ color: "red" }], next: "orange" },
    { name: "orange then yellow", tags: [{ color: "orange" }], next: "yellow" },
    { name: "lightblue then blue", tags: [{ color: "lightblue" }], next: "blue" },
    { name: "purple wraps to red", tags: [{ color: "purple" }], next: "red" },
    {
      name: "only the last tag counts",
      tags: [{ color: "blue" }, { color: "green" }],
      next: "brown",
    },
    { name: "a last tag without colour", tags: [{ color: "green" }, {}], next: "red" },
    // A tone is no palette colour, and names are matched exactly here.
    { name: "a tone name", tags: [{ color: "violet" }], next: "red" },
    { name: "a palette name in capitals", tags: [{ color: "Orange" }], next: "red" },
  ])("$name gives $next", ({ tags, next }) => {
    expect(nextTagColor(tags)).toBe(next);
  });
});

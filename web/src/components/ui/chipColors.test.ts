import { describe, expect, it } from "vitest";
import { chipColors, contrastRatio } from "./chipColors";

describe("contrastRatio", () => {
  it.each([
    { a: "#FFFFFF", b: "#000000", ratio: 21 },
    { a: "#000", b: "#fff", ratio: 21 },
    { a: "#777777", b: "#FFFFFF", ratio: 4.48 },
    { a: "#344DB2", b: "#344DB2", ratio: 1 },
  ])("$a on $b is $ratio:1", ({ a, b, ratio }) => {
    expect(contrastRatio(a, b)).toBeCloseTo(ratio, 2);
  });

  it("is no number for a colour that is no hex colour", () => {
    expect(contrastRatio("red", "#FFFFFF")).toBeNaN();
  });
});

describe("chipColors", () => {
  it.each([
    {
      name: "a tint is 30 % of the colour over the light surface, under dark text",
      args: ["#E98A9A", "tint", "light"] as const,
      out: { background: "#F8DCE1", text: "#141A21" },
    },
    {
      name: "over the dark surface the same tint takes white text",
      args: ["#E98A9A", "tint", "dark"] as const,
      out: { background: "#563A3E", text: "#FFFFFF" },
    },
    {
      name: "a solid fill is the colour itself, with white text on a deep one",
      args: ["#344db2", "solid", "dark"] as const,
      out: { background: "#344DB2", text: "#FFFFFF" },
    },
    {
      name: "and dark text on a light one",
      args: ["#5EAEBA", "solid", "light"] as const,
      out: { background: "#5EAEBA", text: "#141A21" },
    },
  ])("$name", ({ args: [color, fill, theme], out }) => {
    expect(chipColors(color, fill, theme)).toEqual(out);
  });

  it("draws nothing of its own for a colour that is no hex colour", () => {
    expect(chipColors("teal", "solid", "light")).toBeUndefined();
  });
});

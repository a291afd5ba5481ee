import { describe, expect, it } from "vitest";
import { isTagNameTaken } from "./tagNames";

const tags = [
  { id: "t1", name: "Sales" },
  { id: "t2", name: " Client " },
];

describe("isTagNameTaken", () => {
  it.each([
    { name: "sales", tagId: "t2", taken: true },
    { name: "  SALES  ", tagId: undefined, taken: true },
    { name: "client", tagId: "t1", taken: true },
    // A tag's own name, in any case, is no clash with itself.
    { name: "sales", tagId: "t1", taken: false },
    { name: "Sales team", tagId: undefined, taken: false },
    { name: "", tagId: undefined, taken: false },
  ])("$name beside the tags but $tagId: $taken", ({ name, tagId, taken }) => {
    expect(isTagNameTaken(tags, name, tagId)).toBe(taken);
  });
});

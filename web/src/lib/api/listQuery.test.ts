import { describe, expect, it } from "vitest";
import { buildListQuery } from "./listQuery";

describe("buildListQuery", () => {
  it.each([
    { query: undefined, text: "" },
    { query: {}, text: "" },
    { query: { limit: 0, skip: 0 }, text: "?limit=0&skip=0" },
    {
      query: { sortType: "desc", key: "", sortKey: "createdAt", limit: 10 },
      text: "?limit=10&sortKey=createdAt&sortType=desc",
    },
    { query: { key: "a b&c" }, text: "?key=a+b%26c" },
  ])("$query -> $text", ({ query, text }) => {
    expect(buildListQuery(query)).toBe(text);
  });
});

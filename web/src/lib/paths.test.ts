import { describe, expect, it } from "vitest";
import { paths, recordingPath, withoutRouteKeys, type StaticPath } from "./paths";

describe("route map", () => {
  it.each([
    { key: "abc123", path: "/recordings/abc123" },
    { key: "a-b_c", path: "/recordings/a-b_c" },
    { key: "a b/c?d", path: "/recordings/a%20b%2Fc%3Fd" },
  ])("the detail page of $key is $path", ({ key, path }) => {
    expect(recordingPath(key)).toBe(path);
  });

  it("refuses a misspelt route", () => {
    // @ts-expect-error a path outside the map does not compile as a link target
    const to: StaticPath = "/dashbord";
    // @ts-expect-error nor does a misspelt name
    expect(paths.dashbord).toBeUndefined();
    expect(to).toBe("/dashbord");
  });
});

describe("withoutRouteKeys", () => {
  it.each([
    ["the detail page's path", "/recordings/Kx9_a-1", "/recordings/:key"],
    [
      "its whole address",
      "http://localhost:4173/recordings/Kx9",
      "http://localhost:4173/recordings/:key",
    ],
    ["an encoded key", "/recordings/a%20b%2Fc", "/recordings/:key"],
    [
      "a path further down",
      "https://api.example/recordings/K1/media-url",
      "https://api.example/recordings/:key/media-url",
    ],
    [
      "the public recording request",
      "GET https://api.example/summary/public/recordings/K1 failed",
      "GET https://api.example/summary/public/recordings/:key failed",
    ],
    ["a query and a fragment after it", "/recordings/K1?tab=2#top", "/recordings/:key?tab=2#top"],
    [
      "two addresses in a text",
      "from /recordings/A to '/recordings/B'",
      "from /recordings/:key to '/recordings/:key'",
    ],
    ["a path without a key", "/recordings/", "/recordings/"],
    ["another page", "/dashboard?page=2", "/dashboard?page=2"],
    ["the word alone", "recordings K1", "recordings K1"],
  ])("%s", (_name, text, expected) => {
    expect(withoutRouteKeys(text)).toBe(expected);
  });

  it("leaves no key of a detail page's address made from the map", () => {
    expect(withoutRouteKeys(`https://a.example${recordingPath("s3cr3t-KEY")}`)).not.toContain(
      "s3cr3t",
    );
  });
});

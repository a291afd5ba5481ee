import { describe, expect, it } from "vitest";
import { paths, recordingPath, type StaticPath } from "./paths";

describe("route map", () => {
  it.each([
    { key: "abc123", path: "/recordings/abc123" },
    { key: "a-b_c", path: "/recordings/a-b_c" },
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

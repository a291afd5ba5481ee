// The licences dialog is the program's own notice: it names every package the interface bundles
// and every library the native build links, each with the licence its package declares.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { LICENSES } from "./licenses";

const web = join(import.meta.dirname, "../../..");
const readJson = (path: string) =>
  JSON.parse(readFileSync(path, "utf8")) as {
    dependencies?: Record<string, string>;
    license?: string;
  };

const rowOf = (name: string) => LICENSES.find((row) => row.packages.includes(name));

/** "(A OR B)" and "B OR A" name the same terms. */
function terms(expression: string): string {
  const bare = expression.replace(/[()]/g, "").trim();
  const operator = / AND /.test(bare) ? " AND " : " OR ";
  return bare.split(operator).sort().join(operator);
}

describe("the licences list", () => {
  const dependencies = Object.keys(readJson(join(web, "package.json")).dependencies ?? {});

  it.each(dependencies)("names the bundled package %s with its licence", (name) => {
    const row = rowOf(name);
    expect(row, name).toBeDefined();
    const declared = readJson(join(web, "node_modules", name, "package.json")).license ?? "";
    expect(terms(row?.license ?? "")).toBe(terms(declared));
  });

  it("names every library the native build links", () => {
    const cmake = readFileSync(join(web, "..", "CMakeLists.txt"), "utf8");
    const found = [
      ...[...cmake.matchAll(/find_package\((\w+)/g)].map((m) => m[1] ?? ""),
      ...[...cmake.matchAll(/pkg_check_modules\(\w+ REQUIRED IMPORTED_TARGET ([^)]+)\)/g)].flatMap(
        (m) => (m[1] ?? "").trim().split(/\s+/),
      ),
    ].filter((name) => !["PkgConfig", "Threads"].includes(name));
    expect(found).toContain("libsodium");
    expect(found.filter((name) => !rowOf(name))).toEqual([]);
  });

  it("names each component once", () => {
    const names = LICENSES.map((row) => row.name);
    expect(new Set(names).size).toBe(names.length);
  });
});

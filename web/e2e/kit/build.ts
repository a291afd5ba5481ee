// Set-up of the browser suite: the kit's test pages are built from the current sources into a
// temporary folder, with their script hashes beside it as for the interface's own build, and the
// folder is handed to the suites that serve them.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import type { TestProject } from "vitest/node";

declare module "vitest" {
  export interface ProvidedContext {
    /** The folder of the built kit pages. */
    kitPages: string;
  }
}

const kitDir = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(kitDir, "..", "..");

export default async function setup(project: TestProject) {
  const parent = mkdtempSync(path.join(tmpdir(), "qai-kit-pages-"));
  const out = path.join(parent, "pages");
  await build({ configFile: path.join(kitDir, "vite.config.ts"), build: { outDir: out } });
  execFileSync(process.execPath, [path.join(webDir, "scripts", "csp-hashes.mjs")], {
    env: { ...process.env, QUORVEL_WEB_OUT: out },
    stdio: ["ignore", "ignore", "inherit"],
  });
  project.provide("kitPages", out);
  return () => rmSync(parent, { recursive: true, force: true });
}

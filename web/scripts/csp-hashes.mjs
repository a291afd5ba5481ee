// Post-build: records what the desktop core needs to serve dist/ (or $QUORVEL_WEB_OUT) safely.
//   dist-meta/csp-hashes.json  CSP hash sources for every inline script and every emitted .js
//   dist-meta/assets.json      every file under dist/ with size and sha256, for byte-equality checks
// Written beside dist/, never into it, so the files cannot change the hashes they describe.
import { createHash } from "node:crypto";
import { mkdir, readFile, readdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const out = process.env.QUORVEL_WEB_OUT?.trim() || "dist";
// Relative to web/, or a folder elsewhere (the browser suite builds its test pages into one).
const dist = path.resolve(root, out);
const meta = path.resolve(root, `${out}-meta`);

const sha256 = (data) => createHash("sha256").update(data);
const hashSource = (data) => `'sha256-${sha256(data).digest("base64")}'`;

/** Text of each <script> without a src attribute, exactly as between the tags. */
function inlineScripts(html) {
  const scripts = [];
  const re = /<script\b([^>]*)>([\s\S]*?)<\/script\s*>/gi;
  for (const [, attrs, body] of html.matchAll(re)) {
    if (!/(^|\s)src\s*=/i.test(attrs)) scripts.push(body);
  }
  return scripts;
}

async function listFiles(dir) {
  const entries = await readdir(dir, { withFileTypes: true, recursive: true });
  return entries
    .filter((e) => e.isFile())
    .map((e) => path.join(e.parentPath ?? e.path, e.name))
    .sort();
}

const toSitePath = (file) => "/" + path.relative(dist, file).split(path.sep).join("/");

async function main() {
  const files = await listFiles(dist);
  const html = await readFile(path.join(dist, "index.html"), "utf8");

  const hashes = new Set(inlineScripts(html).map((body) => hashSource(Buffer.from(body, "utf8"))));
  const assets = [];
  for (const file of files) {
    const bytes = await readFile(file);
    const sitePath = toSitePath(file);
    assets.push({ path: sitePath, size: bytes.length, sha256: sha256(bytes).digest("hex") });
    if (sitePath.startsWith("/assets/") && sitePath.endsWith(".js")) hashes.add(hashSource(bytes));
  }

  await mkdir(meta, { recursive: true });
  await writeFile(
    path.join(meta, "csp-hashes.json"),
    JSON.stringify([...hashes].sort(), null, 2) + "\n",
  );
  await writeFile(path.join(meta, "assets.json"), JSON.stringify(assets, null, 2) + "\n");
  console.log(`dist-meta: ${hashes.size} CSP hash sources, ${assets.length} assets`);
}

await main();

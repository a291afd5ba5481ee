/// <reference types="vitest/config" />
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { createReadStream, readFileSync } from "node:fs";
import { defineConfig, type Plugin } from "vite";
// @ts-expect-error plain ES module shared with the build scripts
import { fontFaces, fontFacesCss } from "./scripts/fonts.mjs";
// @ts-expect-error plain ES module shared with the build scripts
import { loadSettings, settingsFile } from "./scripts/settings.mjs";

interface FontFace {
  file: string;
  source: string;
}

const FONTS_CSS = "virtual:fonts.css";

// The version of package.json, which the native build checks against its own (CMakeLists.txt).
const packageFile = new URL("./package.json", import.meta.url);
const { version } = JSON.parse(readFileSync(packageFile, "utf8")) as { version: string };

/** The bundled fonts: their style sheet as a module, their files under "/fonts/". */
function bundledFonts(): Plugin {
  const faces = fontFaces() as FontFace[];
  const byFile = new Map(faces.map((f) => [f.file, f.source]));
  return {
    name: "quorvel-fonts",
    resolveId: (id) => (id === FONTS_CSS ? "\0fonts.css" : undefined),
    load: (id) => (id === "\0fonts.css" ? (fontFacesCss(faces) as string) : undefined),
    configureServer(server) {
      server.middlewares.use("/fonts/", (req, res, next) => {
        const source = byFile.get((req.url ?? "").replace(/^\//, ""));
        if (!source) return next();
        res.setHeader("Content-Type", "font/woff2");
        createReadStream(source).pipe(res);
      });
    },
    generateBundle() {
      for (const { file, source } of faces) {
        this.emitFile({ type: "asset", fileName: `fonts/${file}`, source: readFileSync(source) });
      }
    },
  };
}

export default defineConfig({
  plugins: [react(), tailwindcss(), bundledFonts()],
  base: "/",
  define: {
    __QUORVEL_SETTINGS__: JSON.stringify(loadSettings(settingsFile())),
    __QUORVEL_VERSION__: JSON.stringify(version),
    // Set only by the build for trying the program against the local stand-in of the cloud.
    __QUORVEL_LOCAL_ORIGIN__: JSON.stringify(process.env.QUORVEL_LOCAL_ORIGIN?.trim() ?? ""),
  },
  build: {
    outDir: process.env.QUORVEL_WEB_OUT?.trim() || "dist",
    emptyOutDir: true,
    assetsDir: "assets",
    sourcemap: false,
    // WebKitGTK supports modulepreload natively; the polyfill is dead weight
    // and one more thing to audit under the page's strict script policy.
    modulePreload: { polyfill: false },
    // One script for the whole interface is expected; it is served from memory.
    chunkSizeWarningLimit: 1024,
  },
  server: {
    port: 1420,
    strictPort: true,
  },
  test: {
    environment: "jsdom",
    setupFiles: ["src/test/setup.ts"],
    include: ["src/**/*.test.ts", "src/**/*.test.tsx"],
    // Form tests type character by character; on a machine shared with other builds 5 s is too
    // tight.
    testTimeout: 20_000,
  },
});

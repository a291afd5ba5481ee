/// <reference types="vitest/config" />
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { createReadStream, existsSync, readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { defineConfig, type Plugin, type Rollup } from "vite";
// @ts-expect-error plain ES module shared with the build scripts
import * as fonts from "./scripts/fonts.mjs";
// @ts-expect-error plain ES module shared with the build scripts
import { checkTelemetrySettings, loadSettings, settingsFile } from "./scripts/settings.mjs";

interface FontFace {
  file: string;
  source: string;
  subset: string;
}

const FONTS_CSS = "virtual:fonts.css";
const FONTS_PLAN = "virtual:fonts";
const FONTS_URL_PREFIX = "/fonts/";

// The version of package.json, which the native build checks against its own (CMakeLists.txt).
const packageFile = new URL("./package.json", import.meta.url);
const { version } = JSON.parse(readFileSync(packageFile, "utf8")) as { version: string };

/**
 * The bundled fonts: the start-up style sheet as a module, the Japanese glyph slices' sheet and
 * the font files under "/fonts/", and as "virtual:fonts" where that sheet is.
 */
function bundledFonts(): Plugin {
  const faces = fonts.fontFaces() as FontFace[];
  const byFile = new Map(faces.map((f) => [f.file, f.source]));
  const startCss = fonts.fontFacesCss(faces.filter((f) => !fonts.isJapaneseSlice(f))) as string;
  const japaneseCss = fonts.fontFacesCss(faces.filter((f) => fonts.isJapaneseSlice(f))) as string;
  const plan = `export const JAPANESE_SHEET = ${JSON.stringify(`${FONTS_URL_PREFIX}${fonts.JAPANESE_SHEET}`)};\n`;
  return {
    name: "quorvel-fonts",
    resolveId: (id) =>
      id === FONTS_CSS ? "\0fonts.css" : id === FONTS_PLAN ? "\0fonts-plan" : undefined,
    load: (id) => (id === "\0fonts.css" ? startCss : id === "\0fonts-plan" ? plan : undefined),
    configureServer(server) {
      server.middlewares.use(FONTS_URL_PREFIX, (req, res, next) => {
        const name = (req.url ?? "").replace(/^\//, "");
        if (name === fonts.JAPANESE_SHEET) {
          res.setHeader("Content-Type", "text/css");
          res.end(japaneseCss);
          return;
        }
        const source = byFile.get(name);
        if (!source) return next();
        res.setHeader("Content-Type", "font/woff2");
        createReadStream(source).pipe(res);
      });
    },
    generateBundle() {
      for (const { file, source } of faces) {
        this.emitFile({ type: "asset", fileName: `fonts/${file}`, source: readFileSync(source) });
      }
      this.emitFile({
        type: "asset",
        fileName: `fonts/${fonts.JAPANESE_SHEET}`,
        source: japaneseCss,
      });
    },
  };
}

const webDir = fileURLToPath(new URL(".", import.meta.url));

// Scripts that run in their own scope (the audio worklet, workers), each a file of web/<folder>/
// served same-origin as /<folder>/<name>.js: the page's policy admits no blob: or data: scripts.
const OWN_SCOPE_FOLDERS = ["worklets", "workers"];

function ownScopeScripts(): Plugin {
  const sources = OWN_SCOPE_FOLDERS.flatMap((folder) => {
    const dir = path.join(webDir, folder);
    const names = existsSync(dir) ? readdirSync(dir).filter((n) => /^[\w-]+\.ts$/.test(n)) : [];
    return names.map((name) => ({
      source: path.join(dir, name),
      site: `/${folder}/${name.replace(/\.ts$/, ".js")}`,
    }));
  });
  return {
    name: "quorvel-own-scope-scripts",
    buildStart() {
      for (const { source, site } of sources) {
        this.emitFile({ type: "chunk", id: source, fileName: site.slice(1) });
      }
    },
    configureServer(server) {
      server.middlewares.use((req, res, next) => {
        const found = sources.find((s) => s.site === (req.url ?? "").split("?")[0]);
        if (!found) return next();
        server
          .transformRequest(`/${path.relative(webDir, found.source).split(path.sep).join("/")}`)
          .then((result) => {
            if (!result) return next();
            res.setHeader("Content-Type", "text/javascript");
            res.end(result.code);
          }, next);
      });
    },
  };
}

// Modules that only later screens or a running recording use; the start-up script (the entry and
// what it imports statically) must not take any of them in.
const NOT_AT_START = [
  /\/src\/features\/recording\/(webScreenRecorder|nativeScreenRecorder|chunkSave)\.ts$/,
  /\/src\/i18n\/locales\/(fr|jp|ee)\.ts$/,
  /\/node_modules\/(react-hook-form|motion|framer-motion|motion-dom|lucide-react)\//,
  /\/node_modules\/(tailwind-merge|class-variance-authority)\//,
  // Everything below the first screen comes with the interface's own chunk.
  /\/node_modules\/(react-router|@tanstack)\//,
  /\/src\/app\/(App|router)\.tsx$/,
  // The telemetry clients arrive after the start, once configured (errors meanwhile are kept).
  /\/node_modules\/(posthog-js|@posthog|@sentry|@sentry-internal)\//,
  /\/src\/lib\/(analyticsClient|errorReportingClient|errorScrub)\.ts$/,
];

/** The entry's chunk and the chunks it imports statically: the start-up script. */
function startChunks(bundle: Rollup.OutputBundle): Rollup.OutputChunk[] {
  const chunks = new Map(
    Object.values(bundle).flatMap((c) => (c.type === "chunk" ? [[c.fileName, c]] : [])),
  );
  const start = [...chunks.values()].filter((c) => c.isEntry);
  for (let i = 0; i < start.length; i++) {
    for (const name of start[i]!.imports) {
      const chunk = chunks.get(name);
      if (chunk && !start.includes(chunk)) start.push(chunk);
    }
  }
  return start;
}

/**
 * The start-up script's files of the build under way. They run before any screen's chunk is
 * asked for, so a module preload of them, which a screen's list of dependencies would add, is
 * never used (and the window's engine warns of each).
 */
const runningAtStart = new Set<string>();

/**
 * Fails the build when the start-up script takes in a module of NOT_AT_START; notes the
 * start-up script's files for the dependency lists (vite's own step that writes them runs after).
 */
function startScriptCheck(): Plugin {
  return {
    name: "quorvel-start-script",
    apply: "build",
    generateBundle(_options, bundle) {
      const start = startChunks(bundle);
      runningAtStart.clear();
      for (const chunk of start) runningAtStart.add(chunk.fileName);
      const found = start
        .flatMap((c) => Object.keys(c.modules))
        .filter((id) => NOT_AT_START.some((pattern) => pattern.test(id)));
      if (found.length > 0) {
        const names = found.map((id) => path.relative(webDir, id));
        this.error(`the start-up script takes in modules meant for later: ${names.join(", ")}`);
      }
    },
  };
}

// The interface's chunk below the first screen (src/app/App.tsx), which the entry imports
// dynamically: the page fetches it beside the entry instead of after the entry has run.
const APP_CHUNK = /\/src\/app\/App\.tsx$/;

/** Adds a module preload of the interface's chunk, and of the chunks it imports, to index.html. */
function preloadAppChunk(): Plugin {
  return {
    name: "quorvel-preload-app",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(_html, ctx) {
        const chunks = Object.values(ctx.bundle ?? {}).flatMap((c) =>
          c.type === "chunk" ? [c] : [],
        );
        const app = chunks.find((c) => !c.isEntry && c.moduleIds.some((id) => APP_CHUNK.test(id)));
        if (!app) throw new Error("the interface's chunk (src/app/App.tsx) is missing");
        const byName = new Map(chunks.map((c) => [c.fileName, c]));
        const files = [app.fileName];
        for (let i = 0; i < files.length; i++) {
          for (const name of byName.get(files[i]!)?.imports ?? []) {
            if (!files.includes(name) && !byName.get(name)?.isEntry) files.push(name);
          }
        }
        return files.map((file) => ({
          tag: "link",
          attrs: { rel: "modulepreload", crossorigin: true, href: `/${file}` },
          injectTo: "head" as const,
        }));
      },
    },
  };
}

// The router package points every import at its development build (extra checks and warnings);
// the shipped interface takes the production build the package carries beside it.
const routerProduction = fileURLToPath(
  new URL("./node_modules/react-router/dist/production/index.mjs", import.meta.url),
);

const syncExternalStore = fileURLToPath(new URL("./src/lib/syncExternalStore.ts", import.meta.url));

export default defineConfig(({ command }) => ({
  plugins: [
    react(),
    tailwindcss(),
    bundledFonts(),
    ownScopeScripts(),
    startScriptCheck(),
    preloadAppChunk(),
  ],
  base: "/",
  resolve: {
    alias: [
      ...(command === "build" ? [{ find: /^react-router$/, replacement: routerProduction }] : []),
      // The translation hooks reach React's external-store hook through a shim for React 17;
      // React 19 has the hook, so the shim (and its CommonJS wrapping) stays out.
      { find: /^use-sync-external-store\/shim$/, replacement: syncExternalStore },
    ],
  },
  define: {
    __QUORVEL_SETTINGS__: JSON.stringify(checkTelemetrySettings(loadSettings(settingsFile()))),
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
    modulePreload: {
      polyfill: false,
      resolveDependencies: (_file, deps, { hostType }) =>
        hostType === "js" ? deps.filter((dep) => !runningAtStart.has(dep)) : deps,
    },
    // One script for the whole interface is expected; it is served from memory.
    chunkSizeWarningLimit: 1024,
    rollupOptions: {
      // The style sheets name the font files by their place in the built interface: the fonts
      // plugin emits them there, so nothing is left for the build to resolve.
      external: (id) => id.startsWith(FONTS_URL_PREFIX),
    },
  },
  // Workers are same-origin files under "/workers/" by their own names: the policy admits no
  // blob: or data: scripts, and the core's asset store serves them like any other file.
  worker: {
    rollupOptions: { output: { entryFileNames: "workers/[name].js" } },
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
}));

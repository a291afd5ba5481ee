/// <reference types="vitest/config" />
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";
// @ts-expect-error plain ES module shared with the build scripts
import { loadSettings, settingsFile } from "./scripts/settings.mjs";

export default defineConfig({
  plugins: [react(), tailwindcss()],
  base: "/",
  define: {
    __QUORVEL_SETTINGS__: JSON.stringify(loadSettings(settingsFile())),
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
  },
});

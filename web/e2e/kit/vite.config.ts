// The kit's test pages: one small page per component of src/components/ui, built from the
// components themselves with the interface's own style sheet. The browser suite builds it into a
// folder of its own (see build.ts), so the shipped interface never carries a test page.
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";
// @ts-expect-error plain ES module shared with the build scripts
import { loadSettings, settingsFile } from "../../scripts/settings.mjs";

export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  plugins: [react(), tailwindcss()],
  base: "/",
  logLevel: "warn",
  // Pages that reach the services read the same settings as the interface's build.
  define: {
    __QUORVEL_SETTINGS__: JSON.stringify(loadSettings(settingsFile())),
    __QUORVEL_VERSION__: JSON.stringify("0.0.0-kit"),
    __QUORVEL_LOCAL_ORIGIN__: JSON.stringify(""),
  },
  build: {
    emptyOutDir: true,
    assetsDir: "assets",
    sourcemap: false,
    // As in the interface's build: nothing inline for the page's script policy to admit.
    modulePreload: { polyfill: false },
    chunkSizeWarningLimit: 1024,
  },
});

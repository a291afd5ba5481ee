// The kit's test pages: one small page per component of src/components/ui, built from the
// components themselves with the interface's own style sheet. The browser suite builds it into a
// folder of its own (see build.ts), so the shipped interface never carries a test page.
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";

export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  plugins: [react(), tailwindcss()],
  base: "/",
  logLevel: "warn",
  build: {
    emptyOutDir: true,
    assetsDir: "assets",
    sourcemap: false,
    // As in the interface's build: nothing inline for the page's script policy to admit.
    modulePreload: { polyfill: false },
    chunkSizeWarningLimit: 1024,
  },
});

// The open-source components the program is built on, for the licences dialog.
export interface License {
  name: string;
  license: string;
  url?: string;
  /**
   * What the row stands for: the interface's packages (package.json) or the libraries the native
   * build links (its CMake and pkg-config names).
   */
  packages: string[];
}

export const LICENSES: License[] = [
  { name: "React", license: "MIT", url: "https://react.dev", packages: ["react", "react-dom"] },
  {
    name: "React Router",
    license: "MIT",
    url: "https://reactrouter.com",
    packages: ["react-router"],
  },
  {
    name: "TanStack Query",
    license: "MIT",
    url: "https://tanstack.com/query",
    packages: ["@tanstack/react-query"],
  },
  { name: "i18next", license: "MIT", url: "https://www.i18next.com", packages: ["i18next"] },
  {
    name: "i18next-browser-languagedetector",
    license: "MIT",
    url: "https://github.com/i18next/i18next-browser-languageDetector",
    packages: ["i18next-browser-languagedetector"],
  },
  {
    name: "react-i18next",
    license: "MIT",
    url: "https://react.i18next.com",
    packages: ["react-i18next"],
  },
  {
    name: "React Hook Form",
    license: "MIT",
    url: "https://react-hook-form.com",
    packages: ["react-hook-form"],
  },
  {
    name: "Radix UI",
    license: "MIT",
    url: "https://www.radix-ui.com",
    packages: [
      "@radix-ui/react-dialog",
      "@radix-ui/react-dropdown-menu",
      "@radix-ui/react-popover",
      "@radix-ui/react-switch",
      "@radix-ui/react-tabs",
      "@radix-ui/react-tooltip",
    ],
  },
  { name: "Tailwind CSS", license: "MIT", url: "https://tailwindcss.com", packages: [] },
  { name: "Lucide", license: "ISC", url: "https://lucide.dev", packages: ["lucide-react"] },
  { name: "Motion", license: "MIT", url: "https://motion.dev", packages: ["motion"] },
  {
    name: "React Select",
    license: "MIT",
    url: "https://react-select.com",
    packages: ["react-select"],
  },
  {
    name: "DOMPurify",
    license: "Apache-2.0 OR MPL-2.0",
    url: "https://github.com/cure53/DOMPurify",
    packages: ["dompurify"],
  },
  {
    name: "class-variance-authority",
    license: "Apache-2.0",
    url: "https://cva.style",
    packages: ["class-variance-authority"],
  },
  { name: "clsx", license: "MIT", url: "https://github.com/lukeed/clsx", packages: ["clsx"] },
  {
    name: "tailwind-merge",
    license: "MIT",
    url: "https://github.com/dcastil/tailwind-merge",
    packages: ["tailwind-merge"],
  },
  {
    name: "posthog-js",
    license: "Apache-2.0 AND MIT",
    url: "https://github.com/PostHog/posthog-js",
    packages: ["posthog-js"],
  },
  {
    name: "@sentry/react",
    license: "MIT",
    url: "https://github.com/getsentry/sentry-javascript",
    packages: ["@sentry/react"],
  },
  {
    name: "Fontsource fonts",
    license: "OFL-1.1",
    url: "https://fontsource.org",
    packages: [
      "@fontsource/fraunces",
      "@fontsource/noto-sans",
      "@fontsource/roboto",
      "@fontsource/zen-kaku-gothic-antique",
    ],
  },
  { name: "GTK", license: "LGPL-2.1-or-later", url: "https://www.gtk.org", packages: ["gtk+-3.0"] },
  {
    name: "WebKitGTK",
    license: "LGPL-2.1 and BSD-2-Clause",
    url: "https://webkitgtk.org",
    packages: ["webkit2gtk-4.1"],
  },
  {
    name: "GLib",
    license: "LGPL-2.1-or-later",
    url: "https://docs.gtk.org/glib",
    packages: ["gio-2.0", "gio-unix-2.0"],
  },
  { name: "FFmpeg", license: "LGPL-2.1-or-later", url: "https://ffmpeg.org", packages: [] },
  { name: "libcurl", license: "curl", url: "https://curl.se", packages: ["CURL"] },
  {
    name: "JSON for Modern C++",
    license: "MIT",
    url: "https://json.nlohmann.me",
    packages: ["nlohmann_json"],
  },
  { name: "fmt", license: "MIT", url: "https://github.com/fmtlib/fmt", packages: ["fmt"] },
  { name: "Asio", license: "BSL-1.0", url: "https://think-async.com/Asio", packages: [] },
  {
    name: "PulseAudio client library",
    license: "LGPL-2.1-or-later",
    url: "https://www.freedesktop.org/wiki/Software/PulseAudio",
    packages: ["libpulse"],
  },
  {
    name: "libsecret",
    license: "LGPL-2.1-or-later",
    url: "https://gnome.pages.gitlab.gnome.org/libsecret",
    packages: ["libsecret-1"],
  },
  {
    name: "libsodium",
    license: "ISC",
    url: "https://github.com/jedisct1/libsodium",
    packages: ["libsodium"],
  },
];

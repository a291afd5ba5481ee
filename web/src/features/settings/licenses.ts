// The open-source components the program is built on, for the licences dialog.
export interface License {
  name: string;
  license: string;
  url?: string;
}

export const LICENSES: License[] = [
  { name: "React", license: "MIT", url: "https://react.dev" },
  { name: "React Router", license: "MIT", url: "https://reactrouter.com" },
  { name: "TanStack Query", license: "MIT", url: "https://tanstack.com/query" },
  { name: "i18next", license: "MIT", url: "https://www.i18next.com" },
  { name: "react-i18next", license: "MIT", url: "https://react.i18next.com" },
  { name: "React Hook Form", license: "MIT", url: "https://react-hook-form.com" },
  { name: "Radix UI", license: "MIT", url: "https://www.radix-ui.com" },
  { name: "Tailwind CSS", license: "MIT", url: "https://tailwindcss.com" },
  { name: "Lucide", license: "ISC", url: "https://lucide.dev" },
  { name: "Motion", license: "MIT", url: "https://motion.dev" },
  { name: "React Select", license: "MIT", url: "https://react-select.com" },
  {
    name: "DOMPurify",
    license: "Apache-2.0 OR MPL-2.0",
    url: "https://github.com/cure53/DOMPurify",
  },
  { name: "class-variance-authority", license: "Apache-2.0", url: "https://cva.style" },
  { name: "clsx", license: "MIT", url: "https://github.com/lukeed/clsx" },
  { name: "tailwind-merge", license: "MIT", url: "https://github.com/dcastil/tailwind-merge" },
  { name: "Fontsource fonts", license: "OFL-1.1", url: "https://fontsource.org" },
  { name: "GTK", license: "LGPL-2.1-or-later", url: "https://www.gtk.org" },
  { name: "WebKitGTK", license: "LGPL-2.1 and BSD-2-Clause", url: "https://webkitgtk.org" },
  { name: "FFmpeg", license: "LGPL-2.1-or-later", url: "https://ffmpeg.org" },
  { name: "libcurl", license: "curl", url: "https://curl.se" },
  { name: "JSON for Modern C++", license: "MIT", url: "https://json.nlohmann.me" },
  { name: "Asio", license: "BSL-1.0", url: "https://think-async.com/Asio" },
  {
    name: "PulseAudio client library",
    license: "LGPL-2.1-or-later",
    url: "https://www.freedesktop.org/wiki/Software/PulseAudio",
  },
  {
    name: "libsecret",
    license: "LGPL-2.1-or-later",
    url: "https://gnome.pages.gitlab.gnome.org/libsecret",
  },
];

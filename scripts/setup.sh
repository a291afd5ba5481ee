#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, then the web interface's packages.
# Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtk-3-dev libwebkit2gtk-4.1-dev nlohmann-json3-dev libasio-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libfmt-dev libspdlog-dev libsodium-dev libsecret-1-dev
  libpulse-dev libsndfile1-dev libcpp-httplib-dev
  nodejs npm
  xvfb xauth dbus dbus-bin webkit2gtk-driver
  pulseaudio pulseaudio-utils sox ffmpeg
  gnome-keyring libsecret-tools minisign openssl
  curl time python3
  chromium chromium-driver
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The machines ship their own Node.js; Debian's is needed only where none is on the PATH.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]}")
fi
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO=sudo
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# npm ci only when the lock file changed since the last install.
stamp=web/node_modules/.quorvel-lock-stamp
if [[ ! -f "$stamp" ]] || ! cmp -s web/package-lock.json "$stamp"; then
  (cd web && npm ci --no-audit --no-fund)
  cp web/package-lock.json "$stamp"
fi

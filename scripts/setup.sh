#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, then the web interface's packages.
# Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

# The web build's tools need this Node.js or later (web/package.json, "engines").
NODE_MINIMUM=20.19.0

SUDO=""
[[ $(id -u) -eq 0 ]] || SUDO=sudo
apt_updated=0
apt_update() {
  ((apt_updated)) && return 0
  $SUDO apt-get update -q
  apt_updated=1
}

node_version() {
  command -v node >/dev/null 2>&1 || return 1
  local v
  v=$(node --version 2>/dev/null) || return 1
  echo "${v#v}"
}

node_suitable() {
  local v
  v=$(node_version) || return 1
  dpkg --compare-versions "$v" ge "$NODE_MINIMUM" && command -v npm >/dev/null 2>&1
}

# Checked before anything else: with an older Node.js the set-up would fail deep inside npm.
ensure_node() {
  node_suitable && return 0
  local found
  found=$(node_version) || found="none on the PATH"
  # The configured package sources may offer a recent enough one.
  apt_update || echo "setup: apt-get update failed; looking at the package lists as they are" >&2
  local candidate
  candidate=$(apt-cache policy nodejs 2>/dev/null | awk '/Candidate:/ {print $2; exit}')
  if [[ -n "$candidate" && "$candidate" != "(none)" ]] &&
    dpkg --compare-versions "$candidate" ge "$NODE_MINIMUM"; then
    echo "setup: installing Node.js $candidate from the configured package sources"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends nodejs
    # Some sources ship npm inside the nodejs package, others on its own.
    command -v npm >/dev/null 2>&1 ||
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends npm ||
      true
    node_suitable && return 0
  fi
  {
    echo "setup: the web interface needs Node.js $NODE_MINIMUM or later, with npm."
    echo "  found: Node.js $found; the configured package sources offer: ${candidate:-nothing}."
    echo "  Debian 12's own nodejs package is version 18, which is too old."
    echo "  Install Node.js $NODE_MINIMUM or later (for instance from a package source that"
    echo "  provides it, added to apt), make sure 'node' and 'npm' on the PATH are that version,"
    echo "  and run this script again."
  } >&2
  exit 1
}

ensure_node

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format ccache
  libgtk-3-dev libwebkit2gtk-4.1-dev nlohmann-json3-dev libasio-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libfmt-dev libsodium-dev libsecret-1-dev
  libpulse-dev libsndfile1-dev libcpp-httplib-dev libwebsocketpp-dev libssl-dev
  xvfb xauth dbus dbus-bin webkit2gtk-driver
  # Real-window tests answer the save dialog and move the input focus (to a second X client).
  xdotool x11-apps
  pulseaudio pulseaudio-utils sox ffmpeg
  gnome-keyring libsecret-tools minisign openssl
  curl time python3 locales
  chromium chromium-driver
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav fonts-dejavu-core
  # The interface's texts carry emoji, which draw as empty boxes without a font that has them.
  fonts-noto-color-emoji
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  apt_update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# npm ci only when the lock file changed since the last install.
stamp=web/node_modules/.quorvel-lock-stamp
if [[ ! -f "$stamp" ]] || ! cmp -s web/package-lock.json "$stamp"; then
  (cd web && npm ci --no-audit --no-fund)
  cp web/package-lock.json "$stamp"
fi

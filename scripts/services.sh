#!/usr/bin/env bash
# Starts the services the tests talk to, each private to this run: an X server (Xvfb), a D-Bus
# session bus and a PulseAudio daemon with a null sink (a 440 Hz sine plays into it) and an
# 880 Hz sine source as the default microphone, a Secret Service, and a throw-away test
# authority for the local stand-in of the cloud. Source this file, then call start_services;
# stop_services (also run on exit) ends them.

QUORVEL_RUNTIME=${QUORVEL_RUNTIME:-$(mktemp -d /tmp/quorvel-test.XXXXXX)}
QUORVEL_PIDS=()

start_xvfb() {
  local fd_file="$QUORVEL_RUNTIME/xvfb.display"
  : >"$fd_file"
  Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp -noreset 9>"$fd_file" \
    >"$QUORVEL_RUNTIME/xvfb.log" 2>&1 &
  QUORVEL_PIDS+=($!)
  for _ in $(seq 100); do
    [[ -s "$fd_file" ]] && break
    sleep 0.1
  done
  [[ -s "$fd_file" ]] || { echo "services: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(tr -d '\n' <"$fd_file")"
}

start_dbus() {
  local addr_file="$QUORVEL_RUNTIME/dbus.address"
  dbus-daemon --session --nofork --nopidfile --print-address=9 9>"$addr_file" \
    >"$QUORVEL_RUNTIME/dbus.log" 2>&1 &
  QUORVEL_PIDS+=($!)
  for _ in $(seq 100); do
    [[ -s "$addr_file" ]] && break
    sleep 0.1
  done
  [[ -s "$addr_file" ]] || { echo "services: dbus-daemon did not start" >&2; return 1; }
  export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$addr_file")"
}

start_pulse() {
  export XDG_RUNTIME_DIR="$QUORVEL_RUNTIME/xdg-runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  HOME="$QUORVEL_RUNTIME/pulse-home" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --disallow-exit --log-target=stderr \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=ci_out rate=44100 channels=2" \
    --load="module-sine sink=ci_out frequency=440" \
    --load="module-sine-source source_name=ci_mic rate=48000 frequency=880" \
    >"$QUORVEL_RUNTIME/pulse.log" 2>&1 &
  QUORVEL_PIDS+=($!)
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl info >/dev/null 2>&1 || { echo "services: PulseAudio did not start" >&2; return 1; }
  pactl set-default-sink ci_out
  pactl set-default-source ci_mic
}

# A Secret Service (gnome-keyring) on the session bus, with an unlocked login keyring, so the
# token file can be sealed. It never holds the script up: every step is bounded, and without
# it the app keeps the token file in plain form.
start_keyring() {
  command -v gnome-keyring-daemon >/dev/null || {
    echo "services: gnome-keyring-daemon not installed; no Secret Service" >&2
    return 0
  }
  gnome-keyring-daemon --foreground --login < <(printf %s pw) \
    >"$QUORVEL_RUNTIME/keyring.log" 2>&1 &
  QUORVEL_PIDS+=($!)
  for _ in $(seq 50); do
    [[ -S "$XDG_RUNTIME_DIR/keyring/control" ]] && break
    sleep 0.1
  done
  if ! timeout 10 gnome-keyring-daemon --start --components=secrets </dev/null \
    >>"$QUORVEL_RUNTIME/keyring.log" 2>&1; then
    echo "services: the Secret Service did not start; no sealing of the token file" >&2
  fi
  return 0
}

# A German locale (decimal commas) generated into this run, for the suites that check that
# texts and parses do not follow the user's locale: run them with
# LOCPATH="$QUORVEL_COMMA_LOCPATH" LC_ALL=de_DE.UTF-8.
make_comma_locale() {
  export QUORVEL_COMMA_LOCPATH="$QUORVEL_RUNTIME/locale"
  [[ -d "$QUORVEL_COMMA_LOCPATH/de_DE.UTF-8" ]] && return 0
  mkdir -p "$QUORVEL_COMMA_LOCPATH"
  if ! localedef -i de_DE -f UTF-8 "$QUORVEL_COMMA_LOCPATH/de_DE.UTF-8" \
    >"$QUORVEL_RUNTIME/localedef.log" 2>&1; then
    echo "services: could not generate de_DE.UTF-8 (package locales missing?); the" \
      "decimal-comma tests will be skipped" >&2
    unset QUORVEL_COMMA_LOCPATH
  fi
  return 0
}

start_services() {
  mkdir -p "$QUORVEL_RUNTIME"
  # Everything the app writes under the user's folders stays inside this run.
  export HOME="$QUORVEL_RUNTIME/home"
  export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
  export XDG_CACHE_HOME="$HOME/.cache" NO_AT_BRIDGE=1
  mkdir -p "$HOME/Downloads" "$HOME/Documents" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
  start_xvfb
  start_dbus
  start_pulse
  start_keyring
  make_comma_locale
  # A throw-away test authority and the stand-in's certificate (the e2e suite reads them here).
  export QUORVEL_TEST_AUTHORITY_DIR="$QUORVEL_RUNTIME/test-authority"
  "$(dirname "${BASH_SOURCE[0]}")/test_authority.sh" "$QUORVEL_TEST_AUTHORITY_DIR"
  trap stop_services EXIT
}

stop_services() {
  local pid
  for pid in "${QUORVEL_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${QUORVEL_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  QUORVEL_PIDS=()
}

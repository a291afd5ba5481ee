#!/usr/bin/env bash
# Sets up, builds and starts Quorvel AI.
#   scripts/run.sh [args...]                the program as it ships, once web/settings.json holds
#                                           the cloud's real addresses; while it holds the
#                                           placeholders, the local stand-in road below
#   scripts/run.sh --shipping [args...]     the program as it ships, whatever the settings hold
#   scripts/run.sh --local-cloud [args...]  the program built for the local stand-in of the cloud,
#                                           started beside it (and the speech service's stand-in)
#                                           and signed in as its demo user
# QUORVEL_SKIP_BUILD=1 skips set-up and build (the tests of the start path use it).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

local_cloud=0
shipping=0
args=()
for a in "$@"; do
  case "$a" in
    --local-cloud) local_cloud=1 ;;
    --shipping) shipping=1 ;;
    *) args+=("$a") ;;
  esac
done

# The shipping build talks to the addresses of web/settings.json. While they are the placeholders
# of the source tree, its sign-in cannot succeed: a newcomer gets the road that records instead.
placeholder_settings() {
  grep -Eq '"AUTH_API_BASE_URL"[[:space:]]*:[[:space:]]*"https://quorvel\.example[/"]' \
    web/settings.json
}
if [[ $local_cloud == 0 && $shipping == 0 ]] && placeholder_settings; then
  echo "run: web/settings.json holds placeholder addresses, so this starts the local stand-in" \
    "of the cloud (put the cloud's real addresses there, or pass --shipping, for the shipping build)"
  local_cloud=1
fi

if [[ $local_cloud == 0 ]]; then
  if [[ "${QUORVEL_SKIP_BUILD:-}" != 1 ]]; then
    scripts/setup.sh
    scripts/build.sh
  fi
  exec build/quorvel-ai "${args[@]}"
fi

if [[ "${QUORVEL_SKIP_BUILD:-}" != 1 ]]; then
  scripts/setup.sh
  scripts/build.sh quorvel-ai-local-cloud quorvel-local-cloud
fi
# shellcheck source=/dev/null
source build/local-cloud.env

# Everything of this run stays under build/local-cloud: a fresh throw-away authority, and data
# folders of its own, so the user's own sign-in and recordings settings are never touched.
state="$root/build/local-cloud"
rm -rf "$state/authority"
scripts/test_authority.sh "$state/authority"
export XDG_DATA_HOME="$state/data"
mkdir -p "$XDG_DATA_HOME/QuorvelAI" && chmod 700 "$XDG_DATA_HOME/QuorvelAI"
rm -f "$state/ready"

# The speech stand-in answers beside it, so live captions show a few scripted lines.
build/quorvel-local-cloud --port "$QUORVEL_LOCAL_CLOUD_PORT" \
  --speech-port "$QUORVEL_LOCAL_SPEECH_PORT" \
  --cert "$state/authority/local-cloud.crt" --key "$state/authority/local-cloud.key" \
  --session-file "$XDG_DATA_HOME/QuorvelAI/auth_tokens.json" --ready-file "$state/ready" \
  --update-key-file "$state/authority/update.pub" &
cloud=$!
trap 'kill "$cloud" 2>/dev/null || true; wait "$cloud" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [[ -s "$state/ready" ]] && break
  kill -0 "$cloud" 2>/dev/null || { echo "run: the local cloud did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -s "$state/ready" ]] || { echo "run: the local cloud did not start" >&2; exit 1; }

# The update check asks the stand-in's signed feed too: nothing of this run leaves the machine.
QUORVEL_TEST_CA_FILE="$state/authority/authority.pem" \
  QUORVEL_UPDATE_FEED="$QUORVEL_LOCAL_CLOUD_ORIGIN/en/download/desktop-app/updates/linux/latest.json" \
  QUORVEL_UPDATE_PUBKEY="$(cat "$state/authority/update.pub")" \
  build/quorvel-ai-local-cloud "${args[@]}"

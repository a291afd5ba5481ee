#!/usr/bin/env bash
# The detail page's transcript card with a 3-hour meeting beside a 10-minute one: drawing after
# the recording's answer and frames while it scrolls, in Debian's Chromium against the built
# interface (web/dist) with the recording answered on loopback.
#   bench/detail.sh [ROUNDS]       (build the interface first: cd web && npm run build)
set -euo pipefail
cd "$(dirname "$0")/../web"
[[ -f dist/index.html ]] || { echo "build the interface first: cd web && npm run build" >&2; exit 1; }
QUORVEL_BENCH_ROUNDS=${1:-5} exec npx vite-node ../bench/detail_bench.ts

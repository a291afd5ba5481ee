#!/usr/bin/env bash
# The dashboard's drawing and memory with an account of 1,000 recordings beside one of 10, in
# Debian's Chromium against the built interface (web/dist) with the lists answered on loopback.
#   bench/dashboard.sh [ROUNDS] [OTHER_DIST]   (build the interface first: cd web && npm run build)
# OTHER_DIST, a copy of an earlier build (with its "-meta" folder beside it), is measured in
# rounds interleaved with web/dist's.
set -euo pipefail
cd "$(dirname "$0")/../web"
[[ -f dist/index.html ]] || { echo "build the interface first: cd web && npm run build" >&2; exit 1; }
if [[ -n "${2:-}" ]]; then export QUORVEL_BENCH_BESIDE; QUORVEL_BENCH_BESIDE=$(realpath "$2"); fi
QUORVEL_BENCH_ROUNDS=${1:-5} exec npx vite-node ../bench/dashboard_bench.ts

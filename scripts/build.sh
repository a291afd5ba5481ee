#!/usr/bin/env bash
# Configures and builds into build/ (the executable is build/quorvel-ai). With target names,
# builds only those (`scripts/build.sh quorvel-ai-local-cloud quorvel-local-cloud`).
# QUORVEL_WERROR=ON (as scripts/test.sh sets it) makes warnings errors in build/ from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [[ -n "${QUORVEL_WERROR:-}" ]]; then
  cmake -S . -B build -DQUORVEL_WERROR="$QUORVEL_WERROR" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"

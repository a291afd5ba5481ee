#!/usr/bin/env bash
# Configures and builds into build/ (the executable is build/quorvel-ai). With target names,
# builds only those (`scripts/build.sh quorvel-ai-local-cloud quorvel-local-cloud`).
# QUORVEL_WERROR=ON (as scripts/test.sh sets it) makes warnings errors in build/ from then on.
#
# Compiles go through ccache when it is installed. Its cache lives outside the clone
# (CCACHE_DIR, by default ~/.cache/ccache), and paths are hashed relative to the clone, so a
# fresh clone elsewhere reuses what an earlier build of the same sources compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
  export CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
fi
if [[ -n "${QUORVEL_WERROR:-}" ]]; then
  cmake -S . -B build -DQUORVEL_WERROR="$QUORVEL_WERROR" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"

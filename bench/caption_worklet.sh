#!/usr/bin/env bash
# The caption worklet's arithmetic per render block: heap added between and at strides, and time.
#   bench/caption_worklet.sh
set -euo pipefail
cd "$(dirname "$0")/../web"
# A young generation large enough that no collection runs inside a measured run of blocks.
NODE_OPTIONS="--expose-gc --max-semi-space-size=64" exec npx vite-node ../bench/caption_worklet_bench.ts

#!/usr/bin/env bash
# Sets up, builds and starts Quorvel AI.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/quorvel-ai "$@"

#!/usr/bin/env bash
# Checks that every C and C++ file under src/ and tests/ is laid out as clang-format writes it
# (the .clang-format at the root). Names each place that differs and fails when there is one;
# `clang-format -i FILE` mends a file.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' files < <(find src tests -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.c' \
  -o -name '*.h' \) -print0 | sort -z)
# Four processes at a time: one clang-format over every file takes seconds.
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P 4 clang-format --dry-run -Werror; then
  echo "check_format: files above differ from what clang-format writes (clang-format -i FILE)"
  exit 1
fi

#!/usr/bin/env bash
# Shows that the source checks catch what they are there for. Each check must pass on a copy of
# the tree, and fail on it, naming the planted line, once a file breaking its rule is planted in
# the copy; the cases of the [[nodiscard]] check's own table run after.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cmake"
cp -r scripts src tests .clang-format "$work/"
cp cmake/layers.txt "$work/cmake/"

failed=0
# verdict CHECK: runs the check in the copy, its output in $work/out; true when it passed.
verdict() {
  (cd "$work" && "$1") >"$work/out" 2>&1
}

for check in scripts/check_includes.sh scripts/check_format.sh scripts/check_nodiscard.py; do
  if ! verdict "$check"; then
    echo "check_checks: $check fails on the tree as it is:"
    head -n 20 "$work/out"
    failed=1
  fi
done

# plant CHECK FILE LINE: FILE (below the copy) gets the text on standard input; CHECK must then
# fail and name FILE:LINE.
plant() {
  local check=$1 file=$2 line=$3
  mkdir -p "$(dirname "$work/$file")"
  cat >"$work/$file"
  if verdict "$check"; then
    echo "check_checks: $check passes with $file planted"
    failed=1
  elif ! grep -q "^$file:$line:" "$work/out"; then
    echo "check_checks: $check fails with $file planted, but does not name $file:$line:"
    cat "$work/out"
    failed=1
  fi
  rm "$work/$file"
}

plant scripts/check_includes.sh src/net/planted.cpp 2 <<'CASE'
// A POSIX header outside the platform's Linux implementation.
#include <unistd.h>
CASE
plant scripts/check_includes.sh src/audio/planted.cpp 3 <<'CASE'
#include <string>

#include <glib.h>
CASE
plant scripts/check_includes.sh src/base/planted.hpp 2 <<'CASE'
#pragma once
#include "app/context.hpp"
CASE
plant scripts/check_format.sh tests/unit/planted.cpp 2 <<'CASE'
namespace quorvel {
int  planted() { return 1; }
}  // namespace quorvel
CASE
plant scripts/check_nodiscard.py src/cloud/planted.hpp 6 <<'CASE'
#pragma once
#include <expected>
#include <string>

namespace quorvel::cloud {
std::expected<std::string, std::string> planted(std::string_view text);
}  // namespace quorvel::cloud
CASE

python3 scripts/check_nodiscard_test.py -q 2>"$work/out" || {
  cat "$work/out"
  failed=1
}

if ((failed)); then
  echo "check_checks: a source check does not catch what it should"
  exit 1
fi
echo "check_checks: each source check passes on the tree and fails on its planted cases"

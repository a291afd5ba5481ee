#!/usr/bin/env bash
# Sets up, builds, starts the services the tests need (Xvfb, D-Bus, PulseAudio) and runs every
# suite: the native suites through ctest, then the web interface's suites.
set -euo pipefail
cd "$(dirname "$0")/.."
# The layers first: it takes a fraction of a second and names the offending include line.
scripts/check_includes.sh
scripts/setup.sh
# The layout and the [[nodiscard]] of every std::expected, then the checks' own planted cases:
# seconds, before minutes of building.
scripts/check_format.sh
scripts/check_nodiscard.py
scripts/check_checks.sh
# Warnings are errors where the tests build (a packager's build keeps them warnings).
QUORVEL_WERROR=ON scripts/build.sh

source scripts/services.sh
start_services

# The media suites run the installed FFmpeg: say so plainly when it lacks what they use.
scripts/check_ffmpeg.sh

status=0
(cd build && ctest --output-on-failure --timeout 300 -j "$(nproc)") || status=1
# The unit suite once more as one process: ctest runs each case alone, which hides a test that
# leaves something behind for the ones after it.
(cd build && tests/quorvel_unit_tests --gtest_brief=1) || status=1
# The unit and cloud suites once more as a user whose locale writes decimal commas.
if [[ -n "${QUORVEL_COMMA_LOCPATH:-}" ]]; then
  (cd build && LOCPATH="$QUORVEL_COMMA_LOCPATH" LC_ALL=de_DE.UTF-8 \
    ctest --output-on-failure --timeout 300 -j "$(nproc)" -L unit) || status=1
  (cd build && LOCPATH="$QUORVEL_COMMA_LOCPATH" LC_ALL=de_DE.UTF-8 \
    ctest --output-on-failure --timeout 300 -j "$(nproc)" -R '^(AccountCommands|Refresh|StopAndUpload)') || status=1
fi
(cd web && npm run --silent lint) || status=1
(cd web && npm test --silent) || status=1
# Browser tests of the built interface (web/dist, built above) in Debian's Chromium.
(cd web && npm run --silent e2e) || status=1
exit $status

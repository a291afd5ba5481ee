#!/usr/bin/env bash
# How long a user waits after STOP on a screen meeting before its upload begins: the e2e screen
# meetings in the real window (each records past the summary's floor, then follows its summary),
# each printing the time from the STOP click to the stand-in's first request for an upload link.
# Each meeting records for `seconds` (the tests alone stop just past the floor, a few seconds in).
#   bench/screen_meeting.sh [rounds] [seconds]      (default 3 rounds of 60 s; build first:
#                                                    scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
source scripts/services.sh
start_services

rounds=${1:-3}
export QUORVEL_BENCH_MEETING_SECONDS=${2:-60}
filter='MeetingFlow.AScreenRecordingWithTheSystemSoundToItsSummary:MeetingFlow.AScreenRecordingWithTheMicrophonePickedOnTheCard'
times=()
for ((round = 1; round <= rounds; round++)); do
  out=$("$BUILD/tests/quorvel_e2e_tests" --gtest_filter="$filter" 2>&1) || {
    printf '%s\n' "$out" | tail -40
    echo "round $round: a meeting failed" >&2
    exit 1
  }
  while read -r seconds; do
    times+=("$seconds")
    echo "round $round: stop to upload started $seconds s"
  done < <(printf '%s\n' "$out" | sed -n 's/^measured: stop to upload started \([0-9.]*\) s$/\1/p')
done
printf '%s\n' "${times[@]}" | sort -n | awk '
  { v[NR] = $1 }
  END {
    if (NR == 0) { print "no meeting printed its time"; exit 1 }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "stop to upload started: median %.2f s of %d meetings of '"$QUORVEL_BENCH_MEETING_SECONDS"' s (min %.2f, max %.2f; target < 3 s)\n", m, NR, v[1], v[NR]
  }'

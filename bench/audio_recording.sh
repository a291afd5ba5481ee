#!/usr/bin/env bash
# Runs the recording benchmark against a private PulseAudio daemon (the test services).
#   bench/audio_recording.sh [seconds]      (default 60; build first: scripts/build.sh)
# The daemon's default microphone hands over audio in 2 s blocks, so the benchmark records a
# microphone that keeps real time instead: a null sink in the same format (48 kHz mono float)
# with an 880 Hz sine, through its monitor. A 20 ms listener on each recorded device keeps the
# null sinks from rendering ahead of the clock.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
source scripts/services.sh
start_services

pactl load-module module-null-sink sink_name=bench_mic rate=48000 channels=1 format=float32le \
  sink_properties=device.description=bench_mic >/dev/null
pactl load-module module-sine sink=bench_mic frequency=880 >/dev/null
parecord --raw --latency-msec=20 -d bench_mic.monitor /dev/null &
QUORVEL_PIDS+=($!)
parecord --raw --latency-msec=20 -d ci_out.monitor /dev/null &
QUORVEL_PIDS+=($!)
# What the sinks rendered ahead before the listeners came plays out within 2 s.
sleep 3

"$BUILD/bench/audio_recording_bench" --seconds "${1:-60}" --mic bench_mic.monitor \
  --out "$QUORVEL_RUNTIME/bench"

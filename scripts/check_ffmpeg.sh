#!/usr/bin/env bash
# Checks that the installed FFmpeg has what the media work runs: the libx264, aac and pcm_s16le
# encoders, the amix filter, the x11grab and pulse devices, and the mp4, wav and null muxers.
# Prints one line and fails when anything is missing.
set -euo pipefail

ffmpeg=${FFMPEG:-$(command -v ffmpeg || true)}
if [[ -z "$ffmpeg" ]]; then
  echo "check_ffmpeg: no ffmpeg on the search path (install Debian's ffmpeg package)" >&2
  exit 1
fi

# Each listing names one item per line in its second column, after a column of flags.
names() { "$ffmpeg" -hide_banner "$1" 2>/dev/null | awk 'NF >= 2 { print $2 }'; }
# Muxers carry an "E" in their flags column.
muxers() { "$ffmpeg" -hide_banner -formats 2>/dev/null | awk 'NF >= 2 && $1 ~ /E/ { print $2 }'; }

encoders=$(names -encoders)
filters=$(names -filters)
formats=$(names -formats)
muxer_list=$(muxers)

missing=()
has() { grep -qxF -- "$2" <<<"$1"; }
for e in libx264 aac pcm_s16le; do has "$encoders" "$e" || missing+=("encoder $e"); done
has "$filters" amix || missing+=("filter amix")
for d in x11grab pulse; do has "$formats" "$d" || missing+=("device $d"); done
for m in mp4 wav null; do has "$muxer_list" "$m" || missing+=("muxer $m"); done

if ((${#missing[@]})); then
  list=$(IFS=,; echo "${missing[*]}")
  echo "check_ffmpeg: $ffmpeg lacks ${list//,/, } (needed to combine, mix and capture)" >&2
  exit 1
fi
echo "check_ffmpeg: $ffmpeg has everything the media work uses"

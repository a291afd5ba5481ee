#!/usr/bin/env bash
# The video download (save-dialog choice, then the media streamed to the file) of a 200 MB file
# against `curl -o` of the same file, both from the stand-in's media link over https on
# 127.0.0.1: wall time and peak memory (max RSS) of each, median of the runs. A 20 MB file is
# downloaded too, to show that memory does not grow with the file.
#   bench/download.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
bench_bin="$build/bench/download_bench"
server_bin="$build/bench/download_server"
[[ -x "$bench_bin" && -x "$server_bin" ]] || {
  echo "build first: ninja -C $build download_bench download_server" >&2
  exit 1
}

work=$(mktemp -d /tmp/quorvel-download-bench.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

head -c $((200 * 1024 * 1024)) /dev/urandom >"$work/large.mp4"
head -c $((20 * 1024 * 1024)) /dev/urandom >"$work/small.mp4"

# Both servers show the certificate of one throw-away authority.
export QUORVEL_TEST_AUTHORITY_DIR="$work/authority"
scripts/test_authority.sh "$QUORVEL_TEST_AUTHORITY_DIR"
# One server per file; each prints its address, then the authority to trust.
for name in large small; do
  "$server_bin" "$work/$name.mp4" >"$work/server-$name.out" 2>"$work/server-$name.log" &
  pids+=($!)
done
for name in large small; do
  for _ in $(seq 200); do
    [[ $(wc -l <"$work/server-$name.out") -ge 2 ]] && break
    sleep 0.05
  done
  [[ $(wc -l <"$work/server-$name.out") -ge 2 ]] || { echo "the media server did not start" >&2; exit 1; }
done
large_url=$(sed -n 1p "$work/server-large.out")
small_url=$(sed -n 1p "$work/server-small.out")
authority=$(sed -n 2p "$work/server-large.out")

# "seconds max_rss_kb" of one run of a command.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>>"$work/runs.log"
  cat "$work/time"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
same() { cmp -s "$1" "$2" || { echo "$2 differs from $1" >&2; exit 1; }; }

ours_t=() ours_m=() curl_t=() curl_m=()
for i in $(seq "$runs"); do
  read -r t m < <(measure "$bench_bin" "$authority" "$large_url" "$work/ours-$i.mp4")
  ours_t+=("$t") ours_m+=("$m")
  same "$work/large.mp4" "$work/ours-$i.mp4"
  rm -f "$work/ours-$i.mp4"
  read -r t m < <(measure curl -sf --noproxy '*' --cacert "$authority" -o "$work/curl-$i.mp4" \
    "$large_url")
  curl_t+=("$t") curl_m+=("$m")
  same "$work/large.mp4" "$work/curl-$i.mp4"
  rm -f "$work/curl-$i.mp4"
done
read -r small_t small_m < <(measure "$bench_bin" "$authority" "$small_url" "$work/ours-small.mp4")
same "$work/small.mp4" "$work/ours-small.mp4"

ot=$(printf '%s\n' "${ours_t[@]}" | median)
om=$(printf '%s\n' "${ours_m[@]}" | median)
ct=$(printf '%s\n' "${curl_t[@]}" | median)
cm=$(printf '%s\n' "${curl_m[@]}" | median)
echo "200 MB video download over https from 127.0.0.1, median of $runs runs"
printf '  %-22s %8s s  %8s MB max RSS\n' "download_video_to_path" "$ot" "$(awk "BEGIN{printf \"%.1f\", $om/1024}")"
printf '  %-22s %8s s  %8s MB max RSS\n' "curl -o" "$ct" "$(awk "BEGIN{printf \"%.1f\", $cm/1024}")"
printf '  speed ratio (curl time / ours; goal >= 0.8): %s\n' "$(awk "BEGIN{printf \"%.2f\", $ct/$ot}")"
printf '  20 MB download_video_to_path: %s s, %s MB max RSS (memory does not grow with the file)\n' \
  "$small_t" "$(awk "BEGIN{printf \"%.1f\", $small_m/1024}")"

#!/usr/bin/env bash
# The storage upload of a 200 MB file against `curl -T` of the same file, both to the same
# fake cloud on 127.0.0.1: wall time and peak memory (max RSS) of each, median of the runs.
# A 20 MB file is uploaded too, to show that memory does not grow with the file.
#   bench/upload.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
bench_bin="$build/bench/upload_bench"
server_bin="$build/bench/upload_server"
[[ -x "$bench_bin" && -x "$server_bin" ]] || {
  echo "build first: ninja -C $build upload_bench upload_server" >&2
  exit 1
}

work=$(mktemp -d /tmp/quorvel-upload-bench.XXXXXX)
server_pid=""
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

head -c $((200 * 1024 * 1024)) /dev/urandom >"$work/large.wav"
head -c $((20 * 1024 * 1024)) /dev/urandom >"$work/small.wav"

"$server_bin" >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/server.out" ]] && break
  sleep 0.05
done
base=$(head -n1 "$work/server.out")
[[ -n "$base" ]] || { echo "the fake cloud did not start" >&2; exit 1; }

# "seconds max_rss_kb" of one run of a command.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>>"$work/runs.log"
  cat "$work/time"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

signed_link() {
  curl -s --noproxy '*' -X POST -H 'Authorization: Bearer bench-token' \
    -H 'Content-Type: application/json' -d '{"fileName":"curl.wav"}' "$base/storage/upload-link" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["data"]["link"])'
}

ours_t=() ours_m=() curl_t=() curl_m=()
for _ in $(seq "$runs"); do
  read -r t m < <(measure "$bench_bin" "$base" "$work/large.wav")
  ours_t+=("$t") ours_m+=("$m")
  link=$(signed_link)
  read -r t m < <(measure curl -s --noproxy '*' -o /dev/null -T "$work/large.wav" "$link")
  curl_t+=("$t") curl_m+=("$m")
done
read -r small_t small_m < <(measure "$bench_bin" "$base" "$work/small.wav")
# The summary upload sends a .wav twice (parts "file" and "audio"), each streamed from disk.
read -r sum_t sum_m < <(measure "$bench_bin" --summary "$base" "$work/large.wav")
read -r csum_t csum_m < <(measure curl -s --noproxy '*' -o /dev/null \
  -H 'Authorization: Bearer bench-token' -F "file=@$work/large.wav;type=audio/wav" \
  -F "audio=@$work/large.wav;type=audio/wav" "$base/summary")

# Every PUT the fake received holds exactly the file's bytes.
want=$(sha256sum "$work/large.wav" | cut -d' ' -f1)
want_small=$(sha256sum "$work/small.wav" | cut -d' ' -f1)
curl -s --noproxy '*' "$base/bench/requests" | python3 -c '
import json, sys
want, want_small, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
received = json.load(sys.stdin)
puts = [r for r in received if r["method"] == "PUT"]
summaries = [r for r in received if r["path"] == "/summary"]
assert len(summaries) == 2 and all(r["parts"] == [want, want] for r in summaries), \
    "the summary uploads did not arrive intact"
large = [r for r in puts if r["sha256"] == want]
assert len(large) == 2 * runs, f"{len(large)} of {2 * runs} large PUTs arrived intact"
assert any(r["sha256"] == want_small for r in puts), "the 20 MB PUT did not arrive intact"
assert all(r["authorization"] == "" for r in puts), "a PUT carried an Authorization header"
' "$want" "$want_small" "$runs"

ot=$(printf '%s\n' "${ours_t[@]}" | median)
om=$(printf '%s\n' "${ours_m[@]}" | median)
ct=$(printf '%s\n' "${curl_t[@]}" | median)
cm=$(printf '%s\n' "${curl_m[@]}" | median)
echo "200 MB storage upload to the fake cloud on 127.0.0.1, median of $runs runs"
printf '  %-22s %8s s  %8s MB max RSS\n' "upload_to_storage" "$ot" "$(awk "BEGIN{printf \"%.1f\", $om/1024}")"
printf '  %-22s %8s s  %8s MB max RSS\n' "curl -T" "$ct" "$(awk "BEGIN{printf \"%.1f\", $cm/1024}")"
printf '  wall time ratio (ours / curl): %s\n' "$(awk "BEGIN{printf \"%.2f\", $ot/$ct}")"
printf '  summary upload, 2 x 200 MB parts: %s s, %s MB max RSS; curl -F: %s s, %s MB\n' \
  "$sum_t" "$(awk "BEGIN{printf \"%.1f\", $sum_m/1024}")" "$csum_t" \
  "$(awk "BEGIN{printf \"%.1f\", $csum_m/1024}")"
printf '  20 MB upload_to_storage: %s s, %s MB max RSS (memory does not grow with the file)\n' \
  "$small_t" "$(awk "BEGIN{printf \"%.1f\", $small_m/1024}")"

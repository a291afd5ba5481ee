// Chunk save end to end in the real window: 30 MB of random bytes in the page, saved as 3 MB
// batches (three 1 MiB chunks each) through the byte path and through the JSON form, each file's
// SHA-256 checked against the page's; beside it dd copying the same bytes. While each save runs,
// a 5 ms timer in the page records its longest gap (the stall probe), and the app's RSS is read
// after each of four byte-path saves.
//
//   source scripts/services.sh && start_services && build/bench/chunk_window_bench
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench_stats.hpp"
#include "support/webdriver.hpp"
#include "window_figures.hpp"

namespace {

namespace fs = std::filesystem;
using quorvel::base::Json;
using quorvel::bench::mb_per_s;
using quorvel::bench::sha256_file;
using quorvel::test::AppSession;

constexpr std::size_t kMiB = 1024 * 1024;
// 30 * 1,048,576 = 31,457,280 bytes, exactly ten batches of 3 MiB. The page script of a save has
// its own batch and chunk sizes written in, so a change of the batch size must be made there and
// in gap_place together.
constexpr std::size_t kTotal = 30 * kMiB;

// Fills the page's data once and answers its SHA-256 as lowercase hex. getRandomValues refuses
// more than 65,536 bytes a call, hence the 480 steps; each subarray is a view, so the bytes land
// in `data` itself. They stay on `window` because the save script runs as a separate call and
// sends the same bytes every round; a reload of the page would lose them. The padding keeps two
// digits per byte (10 becomes "0a"), without which the digest could not be compared as text.
constexpr const char* kPrepare = R"JS(
  const done = arguments[arguments.length - 1];
  const data = new Uint8Array(arguments[0]);
  for (let at = 0; at < data.length; at += 65536) crypto.getRandomValues(data.subarray(at, at + 65536));
  window.__bench = { data };
  crypto.subtle.digest('SHA-256', data).then((d) =>
    done(Array.from(new Uint8Array(d), (b) => b.toString(16).padStart(2, '0')).join('')));
)JS";

// One whole save: init, the batches, finalize. Answers the time, the probe's longest gap and
// the path.
constexpr const char* kSave = R"JS(
  const done = arguments[arguments.length - 1];
  const [filename, form] = arguments;
  const ipc = window.__QUORVEL_IPC__;
  const data = window.__bench.data;
  const batch = 3 * 1048576, chunk = 1048576;
  const sendBytes = async (chunks, batchIndex, totalBatches) => {
    const body = new Uint8Array(chunks.reduce((a, c) => a + c.byteLength, 0));
    let at = 0;
    for (const c of chunks) { body.set(c, at); at += c.byteLength; }
    const call = JSON.stringify({ cmd: 'append_video_chunks',
        args: { filename, batchIndex, totalBatches }, key: 'chunks',
        sizes: chunks.map((c) => c.byteLength) });
    const r = await fetch('/__bridge/bytes?call=' + encodeURIComponent(call),
        { method: 'POST', body: body.buffer, headers: { 'X-Quorvel-Bridge': 'bytes' } });
    const envelope = await r.json();
    if (!envelope.ok) throw envelope.error;
  };
  const sendJson = (chunks, batchIndex, totalBatches) =>
    ipc.invoke('append_video_chunks', { filename, batchIndex, totalBatches,
                                        chunks: chunks.map((c) => Array.from(c)) });
  // Where the longest gap fell: -1 during the init, the batch's index, or the count at the
  // finalize; so a stall of the first request stands apart from one spread over the save.
  let last = performance.now(), gap = 0, step = -1, gapAt = -1;
  const timer = setInterval(() => {
    const now = performance.now();
    if (now - last > gap) { gap = now - last; gapAt = step; }
    last = now;
  }, 5);
  (async () => {
    const t0 = performance.now();
    await ipc.invoke('init_video_recording_save', { filename });
    const total = Math.ceil(data.length / batch);
    for (let b = 0; b < total; ++b) {
      step = b;
      const chunks = [];
      for (let at = b * batch; at < Math.min(data.length, (b + 1) * batch); at += chunk) {
        chunks.push(data.subarray(at, Math.min(data.length, at + chunk, (b + 1) * batch)));
      }
      await (form === 'bytes' ? sendBytes : sendJson)(chunks, b, total);
    }
    step = total;
    const path = await ipc.invoke('finalize_video_recording_save', { filename });
    const ms = performance.now() - t0;
    clearInterval(timer);
    return { ms, gap, gapAt, path };
  })().then(done, (e) => { clearInterval(timer); done({ error: String(e) }); });
)JS";

// The app started by the driver: the process whose executable is ours.
std::vector<pid_t> app_pids(const std::string& binary) {
  std::vector<pid_t> out;
  // The exe links under /proc hold resolved paths, so a symlink or a relative part in `binary` has
  // to be resolved before the two can be equal. This throws if the binary does not exist.
  const fs::path target = fs::canonical(binary);
  for (const auto& entry : fs::directory_iterator("/proc")) {
    // Entries that are not processes have no exe link, and those of other users' processes may not
    // be readable. The error code turns both into a skip where the throwing form would end the
    // bench.
    std::error_code ec;
    auto exe = fs::read_symlink(entry.path() / "exe", ec);
    // "self" and "thread-self" lead to the bench's own executable and fail the comparison, so stoi
    // is given numeric names only.
    if (!ec && exe == target) out.push_back(std::stoi(entry.path().filename().string()));
  }
  return out;
}

// Resident memory now, in KiB, not the peak: stol skips the padding after "VmRSS:" and stops
// before the unit. Gives -1 when the process has gone or `pid` is -1, since the status file then
// cannot be opened.
long rss_kib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return -1;
}

// The save's step during which the longest gap fell.
std::string gap_place(int at) {
  // 30 MiB / 3 MiB = 10, so steps 0 to 9 name a batch, 10 is the finalize and -1 the init. These
  // are the values the page's `step` takes.
  constexpr int kBatches = kTotal / (3 * kMiB);
  if (at < 0) return "init";
  if (at >= kBatches) return "final";
  return "batch " + std::to_string(at);
}

}  // namespace

int main(int argc, char** argv) {
  // `--bytes-only` leaves out the slow JSON form, for repeated rounds.
  const bool bytes_only = argc > 1 && std::string_view(argv[1]) == "--bytes-only";
  // sodium_init gives 1 when the library is already set up, so only a negative result is a
  // failure.
  if (sodium_init() < 0) return 1;
  AppSession session(quorvel::test::app_binary());
  if (!session.started() || !session.wait_for_bridge()) {
    std::fprintf(stderr, "app did not start: %s\n", session.start_error().c_str());
    return 1;
  }
  auto prepared = session.execute_async(kPrepare, Json::array({kTotal}));
  if (!prepared.ok) {
    std::fprintf(stderr, "prepare failed: %s\n", prepared.error.c_str());
    return 1;
  }
  const std::string digest = prepared.value.get<std::string>();
  // Looked up once the app is known to be running. Only the process with the app's own executable
  // is measured; memory held by helpers with another executable is not in the RSS column.
  const auto pids = app_pids(quorvel::test::app_binary());
  const pid_t app = pids.empty() ? -1 : pids.front();

  std::printf("chunk save end to end, 30 MB payload in 3 MB batches, real window\n");
  std::printf("%-14s %10s %12s %14s %8s %10s %8s\n", "form", "ms", "MB/s", "longest gap", "at",
              "RSS MiB", "sha256");
  std::vector<long> rss;
  std::vector<double> rates;
  double bytes_gap = 0;
  // Each round removes the file of the one before, so a single copy is on disk at a time and the
  // fourth is still there for dd to read.
  fs::path last_path;
  for (int round = 1; round <= 4; ++round) {
    // A name per round: a save never empties a file that already holds a take.
    if (!last_path.empty()) fs::remove(last_path);
    auto r = session.execute_async(kSave,
                                   Json::array({"bench-bytes-" + std::to_string(round), "bytes"}));
    // An exception inside the page's save comes back as an ordinary value with an "error" key, so
    // `ok` alone does not show that the save worked.
    if (!r.ok || r.value.contains("error")) {
      std::fprintf(stderr, "save failed: %s %s\n", r.error.c_str(), r.value.dump().c_str());
      return 1;
    }
    last_path = r.value["path"].get<std::string>();
    // The time was taken inside the page, so hashing the file here adds nothing to it.
    const bool same = sha256_file(last_path) == digest;
    rss.push_back(rss_kib(app));
    const double ms = r.value["ms"].get<double>();
    rates.push_back(mb_per_s(kTotal, ms));
    // The worst gap of all four rounds is kept, not a median, because the target is a limit that
    // one long stall already breaks.
    bytes_gap = std::max(bytes_gap, r.value["gap"].get<double>());
    std::printf("bytes #%-7d %10.0f %12.1f %11.1f ms %8s %10.0f %8s\n", round, ms, rates.back(),
                r.value["gap"].get<double>(), gap_place(r.value["gapAt"].get<int>()).c_str(),
                rss.back() / 1024.0, same ? "ok" : "DIFFERS");
  }
  // Both stay 0 when the JSON form is left out or fails, and the closing table then prints 0.0 for
  // them. Unlike a failed byte save, a failed JSON save does not end the bench.
  double json_rate = 0, json_gap = 0;
  if (bytes_only) {
    std::printf("%-14s %10s\n", "json", "left out");
  } else if (auto json = session.execute_async(kSave, Json::array({"bench-json", "json"}));
             json.ok && !json.value.contains("error")) {
    const double ms = json.value["ms"].get<double>();
    json_rate = mb_per_s(kTotal, ms);
    json_gap = json.value["gap"].get<double>();
    const bool same = sha256_file(json.value["path"].get<std::string>()) == digest;
    std::printf("%-14s %10.0f %12.1f %11.1f ms %8s %10.0f %8s\n", "json", ms, json_rate, json_gap,
                gap_place(json.value["gapAt"].get<int>()).c_str(), rss_kib(app) / 1024.0,
                same ? "ok" : "DIFFERS");
  } else {
    std::printf("json           failed: %s\n",
                json.ok ? json.value.dump().c_str() : json.error.c_str());
  }

  // The anchor: dd copying the same 30 MB in the same 3 MB blocks.
  const std::vector<double> dd = quorvel::bench::dd_rates(
      last_path, fs::temp_directory_path() / ("chunk-bench-dd-" + std::to_string(::getpid())), "3M",
      kTotal);
  // With four rates this is the mean of the middle two: 140, 150, 160 and 190 give 155, so one odd
  // round hardly moves it.
  const double median = quorvel::bench::median(rates);
  std::printf("\n%-44s %10s %14s\n", "figure", "measured", "anchor/target");
  std::printf("%-44s %7.1f MB/s %9.1f MB/s (dd)\n", "chunk save, byte path (median of 4)", median,
              dd[1]);
  std::printf("%-44s %7.1f MB/s %14s\n", "chunk save, JSON form", json_rate, "-");
  std::printf("%-44s %10s %14s\n", "target for the byte path", "", ">= 150 MB/s");
  std::printf("%-44s %7.1f ms %12s\n", "longest 5 ms timer gap, byte path", bytes_gap, "<= 16 ms");
  std::printf("%-44s %7.1f ms %12s\n", "longest 5 ms timer gap, JSON form", json_gap, "-");
  // Growth between the first and the fourth save: 200,000 KiB then 210,000 KiB prints 5.0 %.
  // Memory the first save takes and keeps is part of the base, so the figure shows only what
  // repeated saves add.
  std::printf("%-44s %7.1f %% %13s\n", "RSS after save 4 vs after save 1",
              100.0 * (static_cast<double>(rss[3]) / static_cast<double>(rss[0]) - 1.0),
              "<= +10 %");
  // Digest mismatches and missed targets appear only in the printed text; the exit code does not
  // reflect them.
  return 0;
}

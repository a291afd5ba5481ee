// The audio dump's save in the real window: an hour of 16 kHz mono samples (12,000 chunks of
// 300 ms, 115.2 MB, kept in blocks of 512 Ki samples) handed to the dump worker
// (/workers/audio-dump-worker.js) by transfer, then the WAV written through the byte path as the
// page does it (plugin:fs|write_file: the header, then appended slices of 1 MiB,
// web/src/features/captions/audioDump.ts). While each save runs,
// a 5 ms timer in the page records its longest gap (the stall probe) and where it fell; the
// file's SHA-256 is checked against the page's; beside it dd copies the same bytes.
//
//   source scripts/services.sh && start_services && build/bench/dump_window_bench [rounds]
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_stats.hpp"
#include "support/webdriver.hpp"
#include "window_figures.hpp"

namespace {

namespace fs = std::filesystem;
using quorvel::base::Json;
using quorvel::bench::mb_per_s;
using quorvel::bench::median;
using quorvel::bench::sha256_file;
using quorvel::test::AppSession;

constexpr int kChunks = 12000;
constexpr int kChunkSamples = 4800;
constexpr double kDataBytes = 2.0 * kChunks * kChunkSamples;

// One save: the chunks made as the speech service's copies are (one buffer each), handed to the
// worker, its file written in slices. Answers the times of both steps, the probe's longest gap,
// its step, and the page's SHA-256 of the file.
constexpr const char* kSave = R"JS(
  const done = arguments[arguments.length - 1];
  const [path, seed, chunkCount, chunkSamples] = arguments;
  const slice = 1048576, blockSamples = 512 * 1024;
  const write = async (bytes, append) => {
    const call = JSON.stringify({ cmd: 'plugin:fs|write_file', args: { path, append },
                                  key: 'contents' });
    const r = await fetch('/__bridge/bytes?call=' + encodeURIComponent(call),
        { method: 'POST', body: bytes, headers: { 'X-Quorvel-Bridge': 'bytes' } });
    const envelope = await r.json();
    if (!envelope.ok) throw envelope.error;
  };
  // The chunks as the dump keeps them: copied into blocks of 512 Ki samples.
  const blocks = [];
  let filled = blockSamples;
  for (let c = 0; c < chunkCount; ++c) {
    const samples = new Int16Array(chunkSamples);
    for (let i = 0; i < samples.length; ++i) samples[i] = ((c * 31 + i * 7 + seed) & 0xffff) - 32768;
    for (let from = 0; from < samples.length;) {
      if (filled === blockSamples) { blocks.push(new Int16Array(blockSamples)); filled = 0; }
      const n = Math.min(samples.length - from, blockSamples - filled);
      blocks[blocks.length - 1].set(samples.subarray(from, from + n), filled);
      filled += n; from += n;
    }
  }
  let last = performance.now(), gap = 0, step = 'worker', gapAt = '';
  const timer = setInterval(() => {
    const now = performance.now();
    if (now - last > gap) { gap = now - last; gapAt = step; }
    last = now;
  }, 5);
  (async () => {
    // A real hour's blocks are made over the hour; made here at once, they leave the collector
    // work it would otherwise do then. It is done before the save is timed.
    await new Promise((r) => setTimeout(r, 3000));
    last = performance.now(); gap = 0;
    const t0 = performance.now();
    const worker = new Worker('/workers/audio-dump-worker.js', { name: 'audio-dump-worker' });
    const buffers = blocks.map((b, i) => (i === blocks.length - 1 ? b.slice(0, filled) : b).buffer);
    blocks.length = 0;
    const wav = await new Promise((resolve, reject) => {
      worker.onmessage = (e) => resolve(e.data);
      worker.onerror = (e) => reject(e.message);
      worker.postMessage({ buffers, sampleRate: 16000 }, buffers);
    });
    worker.terminate();
    const t1 = performance.now();
    const bytes = wav.wavBuffer;
    step = 'header';
    await write(new Uint8Array(bytes, 0, 44), false);
    let n = 0;
    for (let at = 44; at < bytes.byteLength; at += slice) {
      step = 'slice ' + n++;
      await write(new Uint8Array(bytes, at, Math.min(slice, bytes.byteLength - at)), true);
    }
    const t2 = performance.now();
    clearInterval(timer);
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return { workerMs: t1 - t0, writeMs: t2 - t1, gap, gapAt, totalSamples: wav.totalSamples,
             sha256: Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('') };
  })().then(done, (e) => { clearInterval(timer); done({ error: String(e) }); });
)JS";

// The anchor of the stall probe: the same 5 ms timer in the same page for the given time, with
// nothing else running, so a gap the machine's own load causes is told from one the save causes.
constexpr const char* kIdle = R"JS(
  const done = arguments[arguments.length - 1];
  const [ms] = arguments;
  let last = performance.now(), gap = 0;
  const start = last;
  const timer = setInterval(() => {
    const now = performance.now();
    gap = Math.max(gap, now - last);
    last = now;
    if (now - start >= ms) { clearInterval(timer); done({ gap }); }
  }, 5);
)JS";

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  if (sodium_init() < 0) return 1;
  const char* home = std::getenv("HOME");
  if (!home) return 1;
  // Inside the file-system scope (the home folder), outside any hidden folder.
  const fs::path dir = fs::path(home) / ("quorvel-dump-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  AppSession session(quorvel::test::app_binary());
  if (!session.started() || !session.wait_for_bridge()) {
    std::fprintf(stderr, "app did not start: %s\n", session.start_error().c_str());
    fs::remove_all(dir);
    return 1;
  }

  std::printf("audio dump save, an hour at 16 kHz (%.1f MB), real window\n", kDataBytes / 1e6);
  std::printf("%-8s %10s %10s %10s %14s %10s %12s %8s\n", "round", "worker ms", "write ms", "MB/s",
              "longest gap", "at", "idle gap", "sha256");
  std::vector<double> rates, gaps, idle_gaps;
  fs::path last;
  for (int round = 1; round <= rounds; ++round) {
    if (!last.empty()) fs::remove(last);
    last = dir / ("gladia-audio-bench-" + std::to_string(round) + ".wav");
    auto r =
        session.execute_async(kSave, Json::array({last.string(), round, kChunks, kChunkSamples}));
    if (!r.ok || r.value.contains("error")) {
      std::fprintf(stderr, "save failed: %s %s\n", r.error.c_str(), r.value.dump().c_str());
      fs::remove_all(dir);
      return 1;
    }
    const double write_ms = r.value["writeMs"].get<double>();
    const double file_bytes = static_cast<double>(fs::file_size(last));
    rates.push_back(mb_per_s(file_bytes, write_ms));
    gaps.push_back(r.value["gap"].get<double>());
    const bool same =
        sha256_file(last) == r.value["sha256"].get<std::string>() && file_bytes == 44 + kDataBytes;
    const double save_ms = r.value["workerMs"].get<double>() + write_ms;
    auto idle = session.execute_async(kIdle, Json::array({save_ms}));
    idle_gaps.push_back(idle.ok && idle.value.contains("gap") ? idle.value["gap"].get<double>()
                                                              : -1);
    std::printf("#%-7d %10.0f %10.0f %10.1f %11.1f ms %10s %9.1f ms %8s\n", round,
                r.value["workerMs"].get<double>(), write_ms, rates.back(), gaps.back(),
                r.value["gapAt"].get<std::string>().c_str(), idle_gaps.back(),
                same ? "ok" : "DIFFERS");
  }

  // The anchor: dd copying the same file in the same 1 MiB blocks.
  const std::vector<double> dd =
      quorvel::bench::dd_rates(last, dir / "dd-copy.wav", "1M", 44 + kDataBytes);
  fs::remove_all(dir);
  std::printf("\n%-44s %10s %14s\n", "figure", "measured", "anchor/target");
  std::printf("%-44s %7.1f MB/s %9.1f MB/s (dd)\n", "dump write, byte path (median)", median(rates),
              median(dd));
  std::printf("%-44s %10s %14s\n", "target", "", ">= 50 MB/s");
  std::printf("%-44s %7.1f ms %12s\n", "longest 5 ms timer gap, all rounds",
              *std::max_element(gaps.begin(), gaps.end()), "<= 16 ms");
  std::printf("%-44s %7.1f ms %12s\n", "the same timer in the idle page (anchor)",
              *std::max_element(idle_gaps.begin(), idle_gaps.end()), "");
  return 0;
}

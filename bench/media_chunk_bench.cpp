// Chunk-save throughput: what the native side does with one append_video_chunks call from the
// page, the JSON text parsed, the byte arrays read by the argument reader and the chunks
// appended to the file, measured as payload bytes (and JSON bytes) per second.
//
//   build/bench/media_chunk_bench [--chunk-kib 300] [--chunks 10] [--batches 20]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "app/commands.hpp"
#include "base/command.hpp"
#include "framework/app_handle.hpp"
#include "video/media_commands.hpp"
#include "video/media_locations.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchApp final : public quorvel::framework::AppHandle {
 public:
  std::expected<void, std::string> emit(std::string_view, const quorvel::base::JsonText&) override {
    return {};
  }
  std::optional<fs::path> resource_dir() const override { return std::nullopt; }
  quorvel::base::StateRegistry& states() override { return states_; }
  void run_on_main(std::function<void()> task) override { task(); }

 private:
  quorvel::base::StateRegistry states_;
};

class Answer final : public quorvel::base::Responder {
 public:
  void resolve(quorvel::base::JsonText) override { ok = true; }
  void reject(std::string e) override {
    ok = false;
    error = std::move(e);
  }
  bool ok = false;
  std::string error;
};

constexpr const char* kFile = "bench-chunks.webm";

// One page call's text: the chunks as arrays of numbers, as the bridge carries them.
std::string batch_text(std::mt19937& random, std::size_t chunk_bytes, int chunks, int index,
                       int total) {
  std::string text = "{\"filename\":\"" + std::string(kFile) + "\",\"chunks\":[";
  std::uniform_int_distribution<int> byte(0, 255);
  for (int c = 0; c < chunks; ++c) {
    if (c > 0) text += ',';
    text += '[';
    for (std::size_t i = 0; i < chunk_bytes; ++i) {
      if (i > 0) text += ',';
      text += std::to_string(byte(random));
    }
    text += ']';
  }
  text += "],\"batchIndex\":" + std::to_string(index) +
          ",\"totalBatches\":" + std::to_string(total) + "}";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t chunk_kib = 300;
  int chunks = 10;
  int batches = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    if (key == "--chunk-kib") chunk_kib = std::stoul(argv[i + 1]);
    if (key == "--chunks") chunks = std::stoi(argv[i + 1]);
    if (key == "--batches") batches = std::stoi(argv[i + 1]);
  }
  char pattern[] = "/tmp/quorvel-chunk-bench-XXXXXX";
  const fs::path home = mkdtemp(pattern);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  const quorvel::base::CommandEntry& append =
      *quorvel::app::app_commands().find("append_video_chunks");
  auto app = std::make_shared<BenchApp>();

  // Distinct texts, made before the clock starts: a few in turn stand for the whole recording.
  std::mt19937 random(42);
  std::vector<std::string> texts;
  for (int i = 0; i < std::min(batches, 4); ++i) {
    texts.push_back(batch_text(random, chunk_kib * 1024, chunks, i, batches));
  }
  const double payload_per_batch = static_cast<double>(chunk_kib * 1024) * chunks;

  // Progress lines of the command go to /dev/null; they are not what is measured.
  std::fflush(stdout);
  FILE* real_stdout = fdopen(dup(1), "w");
  if (!freopen("/dev/null", "w", stdout)) return 1;
  {
    // Appends belong to a save begun in this run.
    auto answer = std::make_shared<Answer>();
    quorvel::base::Call call{"init_video_recording_save",
                             quorvel::base::InvokeArgs{quorvel::base::Json{{"filename", kFile}}},
                             "main", app, answer};
    quorvel::app::run_command(*quorvel::app::app_commands().find("init_video_recording_save"),
                              call);
    if (!answer->ok) {
      std::fprintf(real_stdout, "init failed: %s\n", answer->error.c_str());
      return 1;
    }
  }

  double parse_seconds = 0;
  double command_seconds = 0;
  double json_bytes = 0;
  for (int b = 0; b < batches; ++b) {
    const std::string& text = texts[static_cast<std::size_t>(b) % texts.size()];
    json_bytes += static_cast<double>(text.size());
    auto start = Clock::now();
    quorvel::base::Json args = quorvel::base::Json::parse(text);
    // The few texts stand in turn for every batch; the number is this batch's own.
    args["batchIndex"] = b;
    auto parsed = Clock::now();
    auto answer = std::make_shared<Answer>();
    quorvel::base::Call call{"append_video_chunks", quorvel::base::InvokeArgs{std::move(args)},
                             "main", app, answer};
    quorvel::app::run_command(append, call);
    auto done = Clock::now();
    if (!answer->ok) {
      std::fprintf(real_stdout, "append failed: %s\n", answer->error.c_str());
      return 1;
    }
    parse_seconds += std::chrono::duration<double>(parsed - start).count();
    command_seconds += std::chrono::duration<double>(done - parsed).count();
  }
  const double payload = payload_per_batch * batches;
  const double total = parse_seconds + command_seconds;
  const double mb = 1e6;
  std::fprintf(real_stdout,
               "%d batches of %d chunks of %zu KiB: %.1f MB payload in %.1f MB of JSON\n", batches,
               chunks, chunk_kib, payload / mb, json_bytes / mb);
  std::fprintf(real_stdout, "  JSON parse:                 %.2f s\n", parse_seconds);
  std::fprintf(real_stdout, "  argument reading + append:  %.2f s\n", command_seconds);
  std::fprintf(real_stdout, "chunk-save throughput: %.1f MB/s of payload (%.1f MB/s of JSON)\n",
               payload / mb / total, json_bytes / mb / total);
  std::error_code ec;
  fs::remove_all(home, ec);
  return 0;
}

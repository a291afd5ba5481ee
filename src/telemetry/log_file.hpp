#pragma once
// The daily log file ("qai.YYYY-MM-DD.log" by UTC date, the 7 newest kept) and the background
// writer that feeds it from a bounded queue: a full queue drops lines, it never blocks.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace quorvel::telemetry {

inline constexpr std::size_t kLogFilesKept = 7;
inline constexpr std::size_t kLogQueueLines = 128'000;

// "qai.2025-03-07.log" for any time of that UTC day.
std::string daily_log_name(std::chrono::system_clock::time_point time);

// Deletes the oldest "qai.YYYY-MM-DD.log" files of `dir` beyond the `keep` newest; other files
// are left alone.
void prune_log_files(const std::filesystem::path& dir, std::size_t keep);

// Where queued lines end up.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void write(std::string_view line, std::chrono::system_clock::time_point time) = 0;
  virtual void flush() = 0;
};

class DailyLogFile final : public LineSink {
 public:
  // Opens the file of `now`'s day; fails with the system's text.
  [[nodiscard]] static std::expected<std::unique_ptr<DailyLogFile>, std::string> open(
      std::filesystem::path dir, std::chrono::system_clock::time_point now,
      std::size_t keep = kLogFilesKept);
  ~DailyLogFile() override;

  // Appends to the file of `time`'s day, moving to a new day's file (and pruning) when needed.
  void write(std::string_view line, std::chrono::system_clock::time_point time) override;
  void flush() override;

 private:
  DailyLogFile(std::filesystem::path dir, std::size_t keep) : dir_(std::move(dir)), keep_(keep) {}
  [[nodiscard]] std::expected<void, std::string> switch_to(const std::string& name);

  std::filesystem::path dir_;
  std::size_t keep_;
  std::string current_;
  std::FILE* file_ = nullptr;
};

// The background writer thread and its queue.
class LogWriter {
 public:
  explicit LogWriter(std::unique_ptr<LineSink> sink, std::size_t capacity = kLogQueueLines);
  ~LogWriter();  // writes what is queued, then stops the thread
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  // Queues one line; false when the queue is full and the line was dropped.
  bool try_write(std::string line, std::chrono::system_clock::time_point time);
  // Waits until every line queued before the call is written, at most `timeout`.
  bool flush(std::chrono::milliseconds timeout);
  std::uint64_t dropped() const;

 private:
  struct Entry {
    std::string line;
    std::chrono::system_clock::time_point time;
  };
  void run();

  std::unique_ptr<LineSink> sink_;
  const std::size_t capacity_;
  mutable std::mutex m_;
  std::condition_variable wake_;
  std::condition_variable written_cv_;
  std::deque<Entry> queue_;
  std::uint64_t queued_ = 0;   // lines accepted so far
  std::uint64_t written_ = 0;  // lines handed to the sink and flushed
  std::uint64_t dropped_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace quorvel::telemetry

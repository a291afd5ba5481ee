/*
 * Moves log lines from any thread into one file per UTC day. LogWriter queues lines under a mutex
 * and its own thread hands them in batches to a sink; DailyLogFile picks the file from each line's
 * time and prunes old files at every switch. DailyLogFile has no lock of its own, so its calls
 * must come from one thread at a time.
 */
#include "telemetry/log_file.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/files.hpp"

namespace quorvel::telemetry {
namespace {

constexpr auto kGatherTime = std::chrono::milliseconds(2);

bool is_log_name(std::string_view name) {
  // qai.YYYY-MM-DD.log
  if (name.size() != 18 || !name.starts_with("qai.") || !name.ends_with(".log")) return false;
  // After "qai." come ten characters; positions 4 and 7 must be dashes, the rest digits. Only such
  // names may be pruned, so other files in the folder stay.
  const auto date = name.substr(4, 10);
  for (std::size_t i = 0; i < date.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? date[i] != '-' : (date[i] < '0' || date[i] > '9')) return false;
  }
  return true;
}

}  // namespace

std::string daily_log_name(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&t, &utc);
  return fmt::format("qai.{:04}-{:02}-{:02}.log", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

void prune_log_files(const std::filesystem::path& dir, std::size_t keep) {
  std::error_code ec;
  std::vector<std::string> names;
  // If the folder cannot be read, the error code form yields an empty range and nothing is
  // removed.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const auto name = entry.path().filename().string();
    if (is_log_name(name) && entry.is_regular_file(ec)) names.push_back(name);
  }
  if (names.size() <= keep) return;
  // The date in the name sorts the files by age.
  std::sort(names.begin(), names.end());
  // With five files and keep at 3, indexes 0 and 1, the oldest, go. Adding keep to i avoids an
  // unsigned subtraction.
  for (std::size_t i = 0; i + keep < names.size(); ++i) {
    std::filesystem::remove(dir / names[i], ec);
  }
}

std::expected<std::unique_ptr<DailyLogFile>, std::string> DailyLogFile::open(
    std::filesystem::path dir, std::chrono::system_clock::time_point now, std::size_t keep) {
  std::unique_ptr<DailyLogFile> file(new DailyLogFile(std::move(dir), keep));
  if (auto opened = file->switch_to(daily_log_name(now)); !opened) {
    return std::unexpected(opened.error());
  }
  return file;
}

DailyLogFile::~DailyLogFile() {
  if (file_) std::fclose(file_);
}

std::expected<void, std::string> DailyLogFile::switch_to(const std::string& name) {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  // Set even if the open below fails; the null file_ is what makes write try again.
  current_ = name;
  const auto path = dir_ / name;
  auto opened = platform::open_private_for_appending(path);
  if (!opened) {
    if (opened.error()) return std::unexpected(opened.error()->message());
    return std::unexpected(std::string("cannot open the log file"));
  }
  file_ = *opened;
  // Pruning follows the open, so the new file counts towards the number kept.
  prune_log_files(dir_, keep_);
  return {};
}

void DailyLogFile::write(std::string_view line, std::chrono::system_clock::time_point time) {
  // The line's own time decides, so one queued just before midnight UTC still lands in its own
  // day's file.
  const auto name = daily_log_name(time);
  // A file that could not be opened is tried again with the next line.
  if (name != current_ || !file_) (void)switch_to(name);
  if (file_) std::fwrite(line.data(), 1, line.size(), file_);
}

void DailyLogFile::flush() {
  if (file_) std::fflush(file_);
}

LogWriter::LogWriter(std::unique_ptr<LineSink> sink, std::size_t capacity)
    : sink_(std::move(sink)), capacity_(capacity), thread_([this] { run(); }) {}

LogWriter::~LogWriter() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

// Does no file work: when the queue is full or the writer is stopping, the line is counted as
// dropped and false is returned.
bool LogWriter::try_write(std::string line, std::chrono::system_clock::time_point time) {
  bool first = false;
  {
    std::lock_guard lock(m_);
    if (queue_.size() >= capacity_ || stop_) {
      ++dropped_;
      return false;
    }
    first = queue_.empty();
    queue_.push_back({std::move(line), time});
    ++queued_;
  }
  // Only the first line of a batch wakes the writer; the rest ride along.
  if (first) wake_.notify_one();
  return true;
}

bool LogWriter::flush(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_);
  // Both counters only grow, so lines queued after this point do not prolong the wait: with 10
  // queued and 7 written, it ends at 10.
  const auto target = queued_;
  return written_cv_.wait_for(lock, timeout, [&] { return written_ >= target; });
}

std::uint64_t LogWriter::dropped() const {
  std::lock_guard lock(m_);
  return dropped_;
}

void LogWriter::run() {
  std::deque<Entry> batch;
  std::unique_lock lock(m_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    // Stopping alone does not end the loop; the queue is emptied first, so the destructor's join
    // waits for the remaining lines.
    if (queue_.empty() && stop_) break;
    if (!stop_) {
      // Let a burst gather, so that it costs one wake-up and one write, not one per line.
      lock.unlock();
      std::this_thread::sleep_for(kGatherTime);
      lock.lock();
    }
    // The batch is empty here, so the swap leaves an empty queue, and callers can go on queueing
    // while the sink writes unlocked.
    batch.swap(queue_);
    lock.unlock();
    for (const auto& entry : batch) sink_->write(entry.line, entry.time);
    sink_->flush();
    const auto count = batch.size();
    batch.clear();
    lock.lock();
    // Counted only after the sink's flush, so a successful LogWriter::flush means its lines were
    // handed over and flushed.
    written_ += count;
    written_cv_.notify_all();
  }
}

}  // namespace quorvel::telemetry

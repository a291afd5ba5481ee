#pragma once
// The journal of takes never handed to the cloud, kept as "unsent-recordings.json" in the
// application data folder and replaced in one step at each change, and the two commands through
// which the page hears of such a take once and uploads it as a stop would have.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "base/command.hpp"
#include "base/take_journal.hpp"

namespace quorvel::app {

inline constexpr std::string_view kUnsentRecordingsFile = "unsent-recordings.json";

class UnsentRecordings final : public base::TakeJournal {
 public:
  // The journal kept in `file`, whose folder exists, read once at its first use. A file that
  // cannot be read counts as an empty journal; a change that cannot be written is logged, and
  // kept for this run only.
  explicit UnsentRecordings(std::filesystem::path file);

  // A take this journal noted started is of this run of the program: still recording, or its
  // stop answered the page. Only takes of an earlier run are given and found.
  void started(const base::Take& take) override;
  void handed(const std::filesystem::path& path) override;
  std::vector<base::Take> to_announce() override;
  std::optional<base::Take> find(const std::filesystem::path& path) override;

 private:
  struct Entry {
    base::Take take;
    bool announced = false;
  };
  std::vector<Entry> load() const;
  // The journal as this run knows it, read from the file at the first call; under mutex_.
  std::vector<Entry>& entries();
  void save() const;

  bool of_this_run(const base::Take& take) const;

  std::filesystem::path file_;
  std::mutex mutex_;  // one change at a time, each ending in a replace of the file
  std::optional<std::vector<Entry>> entries_;    // under mutex_; nothing until the first use
  std::vector<std::filesystem::path> this_run_;  // under mutex_
};

base::CommandTable unsent_recording_commands() noexcept;

}  // namespace quorvel::app

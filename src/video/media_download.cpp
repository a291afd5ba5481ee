#include "video/media_download.hpp"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <span>
#include <system_error>

#include "base/console.hpp"
#include "base/runtime.hpp"
#include "cloud/media_download.hpp"
#include "platform/files.hpp"
#include "video/media_locations.hpp"
#include "video/media_save.hpp"

namespace quorvel::video {
using namespace quorvel::base;
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kWriteFailed = "Failed to write file: ";
constexpr auto kProgressEvery = std::chrono::milliseconds(100);

// The path with the links of its folder resolved: the one spelling a choice is kept and
// looked up under. Nothing when the folder does not exist.
std::optional<fs::path> resolved_target(const fs::path& path) {
  if (!path.is_absolute() || !path.has_filename()) return std::nullopt;
  std::error_code ec;
  auto folder = fs::canonical(path.parent_path(), ec);
  if (ec) return std::nullopt;
  return folder / path.filename();
}

// The paths the download dialog gave in this run, each good for one download, so that the
// page can write only where the user said it may.
class DownloadChoices {
 public:
  static DownloadChoices& instance() {
    static DownloadChoices choices;
    return choices;
  }
  void remember(fs::path resolved) {
    std::lock_guard lock(mutex_);
    paths_.insert(std::move(resolved));
  }
  // True when `resolved` was chosen and not taken yet; it is taken now.
  bool take(const fs::path& resolved) {
    std::lock_guard lock(mutex_);
    return paths_.erase(resolved) > 0;
  }

 private:
  std::mutex mutex_;
  std::set<fs::path> paths_;
};

// Sends the progress of one download, at most every kProgressEvery but always the first and
// the last.
class ProgressReport {
 public:
  ProgressReport(EventSink& app, std::string_view file_path) : app_(app), file_path_(file_path) {}

  void add(std::size_t bytes, std::optional<std::uint64_t> total) {
    received_ += bytes;
    total_ = total;
    const auto now = std::chrono::steady_clock::now();
    if (sent_once_ && now - last_ < kProgressEvery) return;
    send(now);
  }
  void finish() { send(std::chrono::steady_clock::now()); }
  std::uint64_t received() const { return received_; }

 private:
  void send(std::chrono::steady_clock::time_point now) {
    sent_once_ = true;
    last_ = now;
    Json total = total_ ? Json(*total_) : Json(nullptr);
    // The page may be gone (window closed): the download goes on all the same.
    (void)app_.emit_json(
        kVideoDownloadProgressEvent,
        Json{{"filePath", file_path_}, {"receivedBytes", received_}, {"totalBytes", total}});
  }

  EventSink& app_;
  std::string file_path_;
  std::uint64_t received_ = 0;
  std::optional<std::uint64_t> total_;
  bool sent_once_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace

std::string unchosen_path_text(std::string_view path) {
  return "Not a path chosen in the save dialog: " + std::string(path);
}

void choose_video_download_path(EventSinkPtr app, platform::DialogService* dialogs,
                                std::string_view default_file_name, std::string filter_name,
                                ChooseDone done) {
  const std::string proposed = safe_file_name(default_file_name, kDefaultDownloadName);
  EventSink& sink = *app;
  ask_for_mp4_path(
      sink, dialogs, proposed, std::move(filter_name),
      [done = std::move(done)](std::optional<platform::SaveDialogChoice> choice) mutable {
        if (!choice) {
          done(std::unexpected(std::string(kSaveDialogFailed)));
          return;
        }
        if (choice->kind == platform::SaveDialogChoice::Kind::cancelled) {
          done(std::optional<std::string>());
          return;
        }
        // Off the main thread that answered the dialog: resolving the folder touches the disk.
        runtime::spawn([choice = std::move(*choice), done = std::move(done)] {
          auto chosen = chosen_mp4_path(choice);
          if (!chosen) {
            done(std::unexpected(std::move(chosen).error()));
            return;
          }
          auto resolved = resolved_target(*chosen);
          if (!resolved) {
            done(std::unexpected(std::string("Invalid file path selected")));
            return;
          }
          DownloadChoices::instance().remember(std::move(*resolved));
          done(std::optional<std::string>(path_text(*chosen)));
        });
      });
}

std::expected<std::string, std::string> download_video_to_path(EventSink& app, std::string_view url,
                                                               std::string_view file_path) {
  const auto target = resolved_target(fs::path(file_path));
  if (!target || !DownloadChoices::instance().take(*target)) {
    return std::unexpected(unchosen_path_text(file_path));
  }
  say("Downloading video to " + path_text(*target));
  if (auto replaceable = check_replaceable(*target); !replaceable) {
    return std::unexpected(std::string(kWriteFailed) + replaceable.error());
  }
  const fs::path temporary = temporary_beside(*target);
  auto file = platform::open_for_writing(temporary, platform::WriteMode::create_new);
  if (!file) return std::unexpected(std::string(kWriteFailed) + file.error());

  ProgressReport progress(app, file_path);
  auto fetched = cloud::fetch_media(
      url,
      [&](std::string_view bytes,
          std::optional<std::uint64_t> length) -> std::expected<void, std::string> {
        const std::span<const std::uint8_t> run(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size());
        if (auto written = file->write_all(run); !written) {
          return std::unexpected(std::string(kWriteFailed) + written.error());
        }
        progress.add(bytes.size(), length);
        return {};
      });
  if (fetched) {
    if (auto closed = file->close(); !closed) {
      fetched = std::unexpected(std::string(kWriteFailed) + closed.error());
    }
  }
  std::error_code ec;
  if (fetched) {
    fs::rename(temporary, *target, ec);
    if (ec) fetched = std::unexpected(std::string(kWriteFailed) + ec.message());
  }
  if (!fetched) {
    fs::remove(temporary, ec);
    return std::unexpected(std::move(fetched).error());
  }
  progress.finish();
  say("Video downloaded: " + path_text(*target) + " (" + std::to_string(progress.received()) +
      " bytes)");
  return std::string(file_path);
}

}  // namespace quorvel::video

#include "video/media_download.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <span>
#include <system_error>

#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/runtime.hpp"
#include "cloud/media_download.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"
#include "video/media_locations.hpp"
#include "video/media_save.hpp"

namespace quorvel::video {
using namespace quorvel::base;
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kWriteFailed = "Failed to write file: ";
constexpr std::array<std::string_view, 6> kMediaExtensions = {"mp4", "m4a", "webm",
                                                              "mp3", "wav", "mpeg"};
constexpr std::string_view kDefaultExtension = "mp4";

// The last extension of a file name, lower-cased, without its dot; empty when it has none (a
// leading dot starts no extension).
std::string extension_of(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return lower_for_matching(name.substr(dot + 1));
}

bool is_media_extension(std::string_view extension) {
  return std::find(kMediaExtensions.begin(), kMediaExtensions.end(), extension) !=
         kMediaExtensions.end();
}

// Where the dialog opens: Downloads, else the home folder, when it is a folder there is.
std::optional<fs::path> dialog_folder() {
  for (const auto& folder : {platform::downloads_dir(), platform::home_dir()}) {
    std::error_code ec;
    if (folder && fs::is_directory(*folder, ec)) return folder;
  }
  return std::nullopt;
}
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

std::string served_extension(std::string_view url) {
  // The address's path: after the scheme and the host, before the query and the fragment.
  url = url.substr(0, url.find_first_of("?#"));
  if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    const auto slash = url.find('/');
    url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
  }
  const std::string extension = extension_of(url.substr(url.rfind('/') + 1));
  return is_media_extension(extension) ? extension : std::string(kDefaultExtension);
}

std::string download_file_name(std::string_view name, std::string_view extension) {
  std::string safe = safe_file_name(name, kDefaultDownloadName);
  if (is_media_extension(extension_of(safe))) safe.erase(safe.rfind('.'));
  return safe + "." + std::string(extension);
}

void choose_video_download_path(EventSinkPtr app, platform::DialogService* dialogs,
                                std::string_view default_file_name, std::string filter_name,
                                std::string_view url, ChooseDone done) {
  std::string extension = served_extension(url);
  SaveQuestion question{.default_file_name = download_file_name(default_file_name, extension),
                        .filter_name = std::move(filter_name),
                        .extension = extension,
                        .folder = dialog_folder()};
  EventSink& sink = *app;
  ask_for_save_path(sink, dialogs, std::move(question),
                    [done = std::move(done), extension = std::move(extension)](
                        std::optional<platform::SaveDialogChoice> choice) mutable {
                      if (!choice) {
                        done(std::unexpected(std::string(kSaveDialogFailed)));
                        return;
                      }
                      if (choice->kind == platform::SaveDialogChoice::Kind::cancelled) {
                        done(std::optional<std::string>());
                        return;
                      }
                      // Off the main thread that answered the dialog: resolving the folder touches
                      // the disk.
                      runtime::spawn([choice = std::move(*choice), done = std::move(done),
                                      extension = std::move(extension)] {
                        auto chosen = chosen_file_path(choice, extension);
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

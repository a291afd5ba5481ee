#include "video/media_save.hpp"

#include <memory>
#include <system_error>

#include "base/console.hpp"
#include "base/runtime.hpp"
#include "platform/files.hpp"
#include "video/media_locations.hpp"

namespace quorvel::video {
using namespace quorvel::base;
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kEmptyVideo = "Video file was created but is empty";

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Writes all of `bytes` to a file opened without following links; the system's text (or the
// link refusal) on failure.
std::expected<void, std::string> write_whole_file(const fs::path& path, const ByteArray& bytes) {
  auto file = platform::open_for_writing(path, platform::WriteMode::replace);
  if (!file) return std::unexpected(file.error());
  if (auto written = file->write_all(bytes); !written) return written;
  return file->close();
}

std::expected<fs::path, std::string> video_path(const fs::path& folder, std::string_view name) {
  return file_in_folder(folder, name, "webm");
}

// Steps shared by finalize and the one-call save: the file must exist and hold bytes.
std::expected<std::string, std::string> verify_saved(const fs::path& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) return std::unexpected("Failed to get file metadata: " + ec.message());
  if (size == 0) return std::unexpected(std::string(kEmptyVideo));
  say("Video saved successfully: " + path_text(path) + " (" + std::to_string(size) + " bytes)");
  return path_text(path);
}

// The one answer of a dialog. When every copy of the dialog's callback is gone unanswered, the
// dialog ended without an answer, and the caller learns that instead of waiting forever.
class DialogAnswer {
 public:
  DialogAnswer(ByteArray data, SaveDone done) : data_(std::move(data)), done_(std::move(done)) {}
  DialogAnswer(const DialogAnswer&) = delete;
  DialogAnswer& operator=(const DialogAnswer&) = delete;
  ~DialogAnswer() {
    if (done_)
      done_(std::unexpected(std::string("Save dialog failed before a file path was selected")));
  }
  // Takes the answer once: the data and the callback move to whoever finishes the save.
  std::pair<ByteArray, SaveDone> take() {
    return {std::move(data_), std::exchange(done_, nullptr)};
  }

 private:
  ByteArray data_;
  SaveDone done_;
};

std::expected<void, std::string> write_chosen(const platform::SaveDialogChoice& choice,
                                              const ByteArray& data) {
  switch (choice.kind) {
    case platform::SaveDialogChoice::Kind::cancelled:
      return std::unexpected(std::string("Save cancelled"));
    case platform::SaveDialogChoice::Kind::busy:
      return std::unexpected(std::string(kSaveDialogBusy));
    case platform::SaveDialogChoice::Kind::chosen:
      break;
  }
  auto local = local_path_of_choice(choice.location);
  if (!local) return std::unexpected(std::string("Invalid file path selected"));
  const fs::path chosen(*local);
  if (lower_ascii(chosen.extension().native()) != ".mp4") {
    return std::unexpected(std::string("Only .mp4 files are allowed"));
  }
  if (auto written = write_whole_file(chosen, data); !written) {
    return std::unexpected("Failed to write file: " + written.error());
  }
  return {};
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

OrderedJson to_json(const VideoSaveTarget& target) {
  OrderedJson out = OrderedJson::object();
  out["path"] = target.path;
  out["chunk_size"] = target.chunk_size;
  return out;
}

std::expected<VideoSaveTarget, std::string> init_video_recording_save(std::string_view filename) {
  say("Initializing video recording save: " + std::string(filename));
  auto folder = media_recordings_dir();
  if (!folder) return std::unexpected("Failed to create recordings directory: " + folder.error());
  auto path = video_path(*folder, filename);
  if (!path) return std::unexpected(path.error());
  say("Will save to: " + path_text(*path));
  auto file = platform::open_for_writing(*path, platform::WriteMode::replace);
  if (!file) return std::unexpected("Failed to create video file: " + file.error());
  (void)file->close();
  return VideoSaveTarget{path_text(*path), kAdvisedChunkSize};
}

std::expected<void, std::string> append_video_chunks(std::string_view filename,
                                                     const std::vector<ByteArray>& chunks,
                                                     std::uint32_t batch_index,
                                                     std::uint32_t total_batches) {
  say("Appending video chunks - batch " + std::to_string(std::uint64_t{batch_index} + 1) + "/" +
      std::to_string(total_batches) + " (" + std::to_string(chunks.size()) + " chunks)");
  auto folder = media_recordings_dir();
  if (!folder) return std::unexpected("Failed to get recordings directory: " + folder.error());
  auto path = video_path(*folder, filename);
  if (!path) return std::unexpected(path.error());
  auto file = platform::open_for_writing(*path, platform::WriteMode::append);
  if (!file) return std::unexpected("Failed to open file for appending: " + file.error());
  std::uint64_t total = 0;
  for (const auto& chunk : chunks) {
    if (auto written = file->write_all(chunk); !written) {
      return std::unexpected("Failed to write chunk: " + written.error());
    }
    total += chunk.size();
  }
  say("Wrote " + std::to_string(total) + " bytes to " + path_text(*path));
  if (auto closed = file->close(); !closed) {
    return std::unexpected("Failed to write chunk: " + closed.error());
  }
  return {};
}

std::expected<std::string, std::string> finalize_video_recording_save(std::string_view filename) {
  say("Finalizing video recording save: " + std::string(filename));
  auto folder = media_recordings_dir();
  if (!folder) return std::unexpected("Failed to create recordings directory: " + folder.error());
  auto path = video_path(*folder, filename);
  if (!path) return std::unexpected(path.error());
  return verify_saved(*path);
}

std::expected<std::string, std::string> save_video_recording(const ByteArray& chunks,
                                                             std::string_view filename) {
  say("Saving video recording: " + std::string(filename) + " (" + std::to_string(chunks.size()) +
      " bytes)");
  auto folder = media_recordings_dir();
  if (!folder) return std::unexpected("Failed to create recordings directory: " + folder.error());
  auto path = video_path(*folder, filename);
  if (!path) return std::unexpected(path.error());
  say("Saving to: " + path_text(*path));
  if (auto written = write_whole_file(*path, chunks); !written) {
    return std::unexpected("Failed to write video file: " + written.error());
  }
  return verify_saved(*path);
}

std::optional<std::string> local_path_of_choice(std::string_view choice) {
  if (choice.starts_with("/")) return std::string(choice);
  if (!choice.starts_with("file:")) return std::nullopt;
  std::string_view rest = choice.substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    auto slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    rest.remove_prefix(slash);
  }
  if (!rest.starts_with("/")) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '?' || rest[i] == '#') return std::nullopt;
    if (rest[i] != '%') {
      out.push_back(rest[i]);
      continue;
    }
    if (i + 2 >= rest.size()) return std::nullopt;
    int hi = hex_value(rest[i + 1]);
    int lo = hex_value(rest[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

void save_video_file_with_dialog(base::EventSink& app, platform::DialogService* dialogs,
                                 std::string_view default_file_name, ByteArray data,
                                 SaveDone done) {
  std::string proposed(default_file_name);
  if (!lower_ascii(proposed).ends_with(".mp4")) proposed += ".mp4";

  auto answer = std::make_shared<DialogAnswer>(std::move(data), std::move(done));
  if (dialogs == nullptr) return;  // dropping the answer reports the failed dialog
  // Nothing waits here: the dialog's callback carries the save on, and the write itself runs on
  // a worker rather than on the main thread that answers the dialog.
  dialogs->save_file(
      app, platform::SaveDialogRequest{proposed, "Video", {"mp4"}},
      [answer](platform::SaveDialogChoice choice) {
        auto [bytes, finish] = answer->take();
        if (!finish) return;
        runtime::spawn([choice = std::move(choice), bytes = std::move(bytes),
                        finish = std::move(finish)] { finish(write_chosen(choice, bytes)); });
      });
}

}  // namespace quorvel::video

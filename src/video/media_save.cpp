#include "video/media_save.hpp"

#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/runtime.hpp"
#include "platform/files.hpp"
#include "video/media_locations.hpp"

namespace quorvel::video {
using namespace quorvel::base;
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kEmptyVideo = "Video file was created but is empty";
constexpr std::string_view kMp4 = "mp4";

// Writes all of `bytes` to a file opened without following links; the system's text (or the
// link refusal) on failure.
[[nodiscard]] std::expected<void, std::string> write_whole_file(const fs::path& path,
                                                                const ByteArray& bytes) {
  auto file = platform::open_for_writing(path, platform::WriteMode::replace);
  if (!file) return std::unexpected(file.error());
  if (auto written = file->write_all(bytes); !written) return written;
  return file->close();
}

[[nodiscard]] std::expected<fs::path, std::string> video_path(const fs::path& folder,
                                                              std::string_view name) {
  return file_in_folder(folder, name, "webm");
}

// The chunk saves of this run, one per file: the batch each expects next. The page's appends of
// one file are taken one at a time and in order, so two appends in flight can neither
// interleave their bytes nor land in the wrong order.
class ChunkSaves {
 public:
  struct Save {
    std::mutex lock;
    std::uint32_t next_batch = 0;
    bool live = true;
  };
  struct Held {
    std::shared_ptr<Save> save;
    std::unique_lock<std::mutex> lock;
    bool fresh = false;
  };

  static ChunkSaves& instance() {
    static ChunkSaves saves;
    return saves;
  }

  // The live save of `key` with its lock held, waiting for a call in flight on it; with
  // `create`, a fresh one when there is none. Without one, `save` is empty.
  Held hold(const std::string& key, bool create) {
    for (;;) {
      std::shared_ptr<Save> save;
      {
        std::lock_guard guard(lock_);
        auto found = saves_.find(key);
        if (found == saves_.end()) {
          if (!create) return {};
          // Locked before anyone can find it: no append gets in before its init is done.
          save = std::make_shared<Save>();
          std::unique_lock held(save->lock);
          saves_.emplace(key, save);
          return {save, std::move(held), true};
        }
        save = found->second;
      }
      std::unique_lock held(save->lock);
      if (save->live) return {save, std::move(held), false};
      // Ended while we waited; it is gone from the table, so look again.
    }
  }

  // Ends a held save: later calls for `key` no longer find it.
  void end(const std::string& key, Held& held) {
    held.save->live = false;
    std::lock_guard guard(lock_);
    auto found = saves_.find(key);
    if (found != saves_.end() && found->second == held.save) saves_.erase(found);
  }

 private:
  std::mutex lock_;
  std::unordered_map<std::string, std::shared_ptr<Save>> saves_;
};

// The numbers of a batch against the save's own count; nothing when it may be written.
std::optional<std::string> batch_refusal(std::uint32_t index, std::uint32_t total) {
  if (total == 0) return "totalBatches must be at least 1";
  if (index >= total) {
    return "batchIndex " + std::to_string(index) + " is not below totalBatches " +
           std::to_string(total);
  }
  return std::nullopt;
}

struct BatchFailure {
  std::string text;
  bool restored = true;  // the file is as it was before the batch
};

// Appends the chunks in order. On any failure the file is cut back to the size it had before,
// so the page's retry of the batch lands on the same bytes as the first try.
[[nodiscard]] std::expected<std::uint64_t, BatchFailure> append_batch(
    const fs::path& path, const std::vector<ByteArray>& chunks) {
  auto file = platform::open_for_writing(path, platform::WriteMode::append);
  if (!file)
    return std::unexpected(BatchFailure{"Failed to open file for appending: " + file.error()});
  auto before = file->size();
  if (!before)
    return std::unexpected(BatchFailure{"Failed to open file for appending: " + before.error()});
  std::uint64_t total = 0;
  std::optional<std::string> failure;
  for (const auto& chunk : chunks) {
    if (auto written = file->write_all(chunk); !written) {
      failure = "Failed to write chunk: " + written.error();
      break;
    }
    total += chunk.size();
  }
  if (!failure) {
    auto closed = file->close();
    if (closed) return total;
    failure = "Failed to write chunk: " + closed.error();
    // A close that fails may still have landed bytes: open again to cut them off.
    file = platform::open_for_writing(path, platform::WriteMode::append);
    if (!file) return std::unexpected(BatchFailure{*failure + "; " + file.error(), false});
  }
  if (auto cut = file->truncate(*before); !cut) {
    return std::unexpected(BatchFailure{*failure + "; the file could not be cut back to " +
                                            std::to_string(*before) + " bytes: " + cut.error(),
                                        false});
  }
  return std::unexpected(BatchFailure{std::move(*failure)});
}

// The whole file lands under its name at once: written to a new file beside it and renamed, so
// a failure (a full disk) leaves no cut-off file and any earlier file as it was.
[[nodiscard]] std::expected<void, std::string> write_whole_file_in_place(const fs::path& path,
                                                                         const ByteArray& bytes) {
  // A link under the name is refused as before, though the rename would only replace the link.
  if (auto replaceable = check_replaceable(path); !replaceable) return replaceable;
  const fs::path temporary = temporary_beside(path);
  auto file = platform::open_for_writing(temporary, platform::WriteMode::create_new);
  if (!file) return std::unexpected(file.error());
  auto written = file->write_all(bytes);
  if (written) written = file->close();
  std::error_code ec;
  if (written) {
    fs::rename(temporary, path, ec);
    if (!ec) return {};
    written = std::unexpected(ec.message());
  }
  fs::remove(temporary, ec);
  return written;
}

// Steps shared by finalize and the one-call save: the file must exist and hold bytes.
[[nodiscard]] std::expected<std::string, std::string> verify_saved(const fs::path& path) {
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
  explicit DialogAnswer(SaveChoice done) : done_(std::move(done)) {}
  DialogAnswer(const DialogAnswer&) = delete;
  DialogAnswer& operator=(const DialogAnswer&) = delete;
  ~DialogAnswer() {
    if (done_) done_(std::nullopt);
  }
  // Takes the answer once: the callback moves to whoever carries the choice on.
  SaveChoice take() { return std::exchange(done_, nullptr); }

 private:
  SaveChoice done_;
};

[[nodiscard]] std::expected<void, std::string> write_chosen(
    const platform::SaveDialogChoice& choice, const ByteArray& data) {
  auto chosen = chosen_file_path(choice, kMp4);
  if (!chosen) return std::unexpected(std::move(chosen).error());
  if (auto written = write_whole_file(*chosen, data); !written) {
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
  auto& saves = ChunkSaves::instance();
  auto held = saves.hold(path->string(), true);
  auto refuse = [&](std::string text) -> std::expected<VideoSaveTarget, std::string> {
    // A refused init leaves a save already in progress under this name going.
    if (held.fresh) saves.end(path->string(), held);
    return std::unexpected(std::move(text));
  };
  // Opened without emptying: a recording already under the name is never thrown away.
  auto file = platform::open_for_writing(*path, platform::WriteMode::append);
  if (!file) return refuse("Failed to create video file: " + file.error());
  auto size = file->size();
  if (!size) return refuse("Failed to create video file: " + size.error());
  if (*size > 0) {
    return refuse("Video file already exists and is not empty: " + path_text(*path) + " (" +
                  std::to_string(*size) + " bytes)");
  }
  if (auto closed = file->close(); !closed) {
    return refuse("Failed to create video file: " + closed.error());
  }
  held.save->next_batch = 0;
  return VideoSaveTarget{path_text(*path), kAdvisedChunkSize};
}

std::expected<void, std::string> append_video_chunks(std::string_view filename,
                                                     const std::vector<ByteArray>& chunks,
                                                     std::uint32_t batch_index,
                                                     std::uint32_t total_batches) {
  say("Appending video chunks - batch " + std::to_string(std::uint64_t{batch_index} + 1) + "/" +
      std::to_string(total_batches) + " (" + std::to_string(chunks.size()) + " chunks)");
  if (auto refused = batch_refusal(batch_index, total_batches)) {
    return std::unexpected(std::move(*refused));
  }
  auto folder = media_recordings_dir();
  if (!folder) return std::unexpected("Failed to get recordings directory: " + folder.error());
  auto path = video_path(*folder, filename);
  if (!path) return std::unexpected(path.error());
  // Held for the whole write: a second append of this file waits, then finds its number taken.
  auto held = ChunkSaves::instance().hold(path->string(), false);
  if (!held.save) {
    return std::unexpected("No save in progress for " + std::string(filename) +
                           ": call init_video_recording_save first");
  }
  if (batch_index != held.save->next_batch) {
    return std::unexpected("Batch out of order for " + std::string(filename) +
                           ": expected batchIndex " + std::to_string(held.save->next_batch) +
                           ", got " + std::to_string(batch_index));
  }
  auto total = append_batch(*path, chunks);
  if (!total) {
    // Bytes of unknown extent stay at the end: a retry would land after them, so none is taken.
    if (!total.error().restored) ChunkSaves::instance().end(path->string(), held);
    return std::unexpected(std::move(total.error().text));
  }
  held.save->next_batch += 1;
  say("Wrote " + std::to_string(*total) + " bytes to " + path_text(*path));
  return {};
}

std::expected<std::string, std::string> finalize_video_recording_save(std::string_view filename) {
  say("Finalizing video recording save: " + std::string(filename));
  auto folder = media_recordings_dir();
  if (!folder) return std::unexpected("Failed to create recordings directory: " + folder.error());
  auto path = video_path(*folder, filename);
  if (!path) return std::unexpected(path.error());
  // Waits for an append in flight; later appends of the name are refused.
  auto& saves = ChunkSaves::instance();
  if (auto held = saves.hold(path->string(), false); held.save) saves.end(path->string(), held);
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
  if (auto written = write_whole_file_in_place(*path, chunks); !written) {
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

std::expected<fs::path, std::string> chosen_file_path(const platform::SaveDialogChoice& choice,
                                                      std::string_view extension) {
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
  fs::path chosen(*local);
  if (lower_for_matching(chosen.extension().native()) != "." + lower_for_matching(extension)) {
    return std::unexpected("Only ." + std::string(extension) + " files are allowed");
  }
  return chosen;
}

void ask_for_save_path(base::EventSink& app, platform::DialogService* dialogs,
                       SaveQuestion question, SaveChoice done) {
  std::string proposed = std::move(question.default_file_name);
  const std::string ending = "." + lower_for_matching(question.extension);
  if (!lower_for_matching(proposed).ends_with(ending)) proposed += "." + question.extension;
  auto answer = std::make_shared<DialogAnswer>(std::move(done));
  if (dialogs == nullptr) return;  // dropping the answer reports the failed dialog
  platform::SaveDialogRequest request{.default_file_name = std::move(proposed),
                                      .filter_name = std::move(question.filter_name),
                                      .extensions = {std::move(question.extension)}};
  if (question.folder) request.folder = question.folder->string();
  dialogs->save_file(app, std::move(request), [answer](platform::SaveDialogChoice choice) {
    if (auto finish = answer->take()) finish(std::move(choice));
  });
}

void save_video_file_with_dialog(base::EventSink& app, platform::DialogService* dialogs,
                                 std::string_view default_file_name, ByteArray data,
                                 SaveDone done) {
  auto bytes = std::make_shared<ByteArray>(std::move(data));
  // Nothing waits here: the dialog's callback carries the save on, and the write itself runs on
  // a worker rather than on the main thread that answers the dialog.
  ask_for_save_path(
      app, dialogs,
      SaveQuestion{.default_file_name = std::string(default_file_name),
                   .filter_name = "Video",
                   .extension = std::string(kMp4)},
      [bytes, done = std::move(done)](std::optional<platform::SaveDialogChoice> choice) mutable {
        if (!choice) {
          done(std::unexpected(std::string(kSaveDialogFailed)));
          return;
        }
        runtime::spawn([choice = std::move(*choice), bytes = std::move(bytes),
                        done = std::move(done)] { done(write_chosen(choice, *bytes)); });
      });
}

}  // namespace quorvel::video

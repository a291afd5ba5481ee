/*
 * Keeps a JSON journal of recorded takes until they are handed to the uploads, so that a take left
 * over from an earlier run can still be sent. The recording side adds a take with started and
 * strikes it off with handed; the two commands list the leftovers through to_announce and look one
 * up through find. These four methods hold the mutex while they use the list in memory, which is
 * read from the file on first use and written back whole after a change.
 */
#include "app/unsent_recordings.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "app/audio_upload_commands.hpp"
#include "audio/recorder.hpp"
#include "auth/auth_state.hpp"
#include "base/helpers.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "platform/files.hpp"
#include "video/media_upload.hpp"

namespace quorvel::app {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "meeting_core::unsent_recordings";
// A journal of a few hundred takes; anything larger is not one of ours.
constexpr std::size_t kMaxJournalBytes = 1 << 20;

std::string_view kind_text(TakeKind kind) {
  return kind == TakeKind::screen ? "screen" : "audio";
}

// Compares the text of the paths without touching the disk: "r/./a.wav" equals "r/a.wav", but a
// link and its target count as different.
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
  return a.lexically_normal() == b.lexically_normal();
}

bool belongs_to(const Take& take, const std::filesystem::path& path) {
  return same_path(take.path, path) || (take.mic && same_path(*take.mic, path));
}

bool file_is_there(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

UnsentRecordings::UnsentRecordings(std::filesystem::path file) : file_(std::move(file)) {}

// Never fails: an absent file gives an empty journal without a warning, an unreadable one gives
// the same with a warning, and an entry without a path is skipped while the rest are kept.
std::vector<UnsentRecordings::Entry> UnsentRecordings::load() const {
  std::vector<Entry> entries;
  auto text = platform::read_small_file(file_, kMaxJournalBytes);
  if (!text) {
    if (text.error().kind != platform::SmallFileError::Kind::absent) {
      logging::warn(kTarget, "the journal of takes not yet uploaded cannot be read",
                    {{"error", text.error().text}});
    }
    return entries;
  }
  // With exceptions off, broken JSON comes back as a discarded value, which is no object and so
  // fails the next check.
  const Json json = Json::parse(*text, nullptr, false);
  if (!json.is_object() || !json.contains("takes") || !json["takes"].is_array()) {
    logging::warn(kTarget, "the journal of takes not yet uploaded is not one; starting anew");
    return entries;
  }
  for (const auto& item : json["takes"]) {
    if (!item.is_object() || !item.contains("path") || !item["path"].is_string()) continue;
    Entry entry;
    // Only the text "screen" makes a screen take; an entry without a kind is read as audio.
    entry.take.kind = item.value("kind", "") == "screen" ? TakeKind::screen : TakeKind::audio;
    entry.take.path = item["path"].get<std::string>();
    if (item.contains("mic") && item["mic"].is_string()) {
      entry.take.mic = item["mic"].get<std::string>();
    }
    entry.announced = item.value("announced", false);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The caller must hold the mutex. After the first call the list in memory is what counts, and the
// file is not read again.
std::vector<UnsentRecordings::Entry>& UnsentRecordings::entries() {
  if (!entries_) entries_ = load();
  return *entries_;
}

// Needs entries() to have run, as it reads the list without loading it. A failed write is only
// logged: the change stays in memory and goes out with the next save.
void UnsentRecordings::save() const {
  OrderedJson takes = OrderedJson::array();
  for (const auto& entry : *entries_) {
    OrderedJson item = OrderedJson::object();
    item["kind"] = kind_text(entry.take.kind);
    item["path"] = path_text(entry.take.path);
    if (entry.take.mic) item["mic"] = path_text(*entry.take.mic);
    item["announced"] = entry.announced;
    takes.push_back(std::move(item));
  }
  OrderedJson json = OrderedJson::object();
  json["takes"] = std::move(takes);
  const std::string text = json.dump();
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (auto written = platform::replace_file_atomically(
          file_, bytes, "." + std::string(kUnsentRecordingsFile) + "-", 0600);
      !written) {
    logging::warn(kTarget, "the journal of takes not yet uploaded cannot be written",
                  {{"error", os_error_text(written.error().error.value())}});
  }
}

// Marks takes begun since this start, which are not leftovers, so they are neither announced nor
// found.
bool UnsentRecordings::of_this_run(const Take& take) const {
  return std::ranges::any_of(this_run_, [&](const auto& path) { return belongs_to(take, path); });
}

void UnsentRecordings::started(const Take& take) {
  std::lock_guard held(mutex_);
  this_run_.push_back(take.path);
  auto& journal = entries();
  // A path used again replaces its old entry, also where it was that entry's microphone file, so
  // one file never stands in two takes. Saving at once lets the take outlive a crash during the
  // recording.
  std::erase_if(journal, [&](const Entry& e) { return belongs_to(e.take, take.path); });
  journal.push_back({take, false});
  save();
}

void UnsentRecordings::handed(const std::filesystem::path& path) {
  std::lock_guard held(mutex_);
  // Either file of a take strikes off the whole take. A path the journal does not know causes no
  // write.
  if (std::erase_if(entries(), [&](const Entry& e) { return belongs_to(e.take, path); }) == 0) {
    return;
  }
  save();
}

std::vector<Take> UnsentRecordings::to_announce() {
  std::lock_guard held(mutex_);
  auto& journal = entries();
  const auto before = journal.size();
  std::erase_if(journal, [](const Entry& e) { return !file_is_there(e.take.path); });
  std::vector<Take> out;
  for (auto& entry : journal) {
    if (entry.announced || of_this_run(entry.take)) continue;
    // The mark is saved, so a take is announced once, not at each start. With one entry's file
    // gone, one announced and one new, the new one is returned and two entries are saved.
    entry.announced = true;
    out.push_back(entry.take);
  }
  if (!out.empty() || journal.size() != before) save();
  return out;
}

// Returns a copy, which stays good after the lock is released and the entry is struck off. Takes
// already announced are found too.
std::optional<Take> UnsentRecordings::find(const std::filesystem::path& path) {
  std::lock_guard held(mutex_);
  for (const auto& entry : entries()) {
    if (belongs_to(entry.take, path) && !of_this_run(entry.take)) return entry.take;
  }
  return std::nullopt;
}

namespace {

[[nodiscard]] CommandOutcome list_unsent_recordings(Invocation& inv) {
  OrderedJson out = OrderedJson::array();
  auto journal = inv.app->states().try_get<TakeJournal>();
  // Without a journal the page gets an empty list, not an error.
  if (!journal) return to_json_text(out);
  for (const auto& take : journal->to_announce()) {
    OrderedJson item = OrderedJson::object();
    item["path"] = path_text(take.path);
    item["fileName"] = path_text(take.path.filename());
    item["kind"] = kind_text(take.kind);
    out.push_back(std::move(item));
  }
  return to_json_text(out);
}

// The take goes the way its stop would have sent it: an audio take's two voices mixed into one
// file, a screen take made into the combined MP4; both to the storage and the summary service.
[[nodiscard]] CommandOutcome upload_unsent_recording(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto path, reader.required<std::string>("path"));
  QV_TRY(auto storage_url, reader.required<std::string>("storageApiBaseUrl"));
  QV_TRY(auto summarize_url, reader.optional<std::string>("summarizeApiBaseUrl"));
  if (is_blank(storage_url)) return std::unexpected(std::string("storageApiBaseUrl is required"));
  // Only a take the recorders made and never handed on leaves, never another file named here.
  auto journal = inv.app->states().try_get<TakeJournal>();
  // A missing journal ends in the same refusal as an unknown path.
  const auto take = journal ? journal->find(path) : std::nullopt;
  if (!take) return std::unexpected("No recording that was never uploaded at " + path);
  if (!file_is_there(take->path)) {
    return std::unexpected("Recorded file does not exist: " + path_text(take->path));
  }
  auto auth = inv.state<auth::SharedAuthState>();
  const bool summarizing = summarize_url && !is_blank(*summarize_url);
  if (take->kind == TakeKind::audio) {
    audio::RecordingFiles pair;
    pair.loopback = take->path;
    // A lost microphone file does not stop the upload; the take goes on with its main file alone.
    if (take->mic && file_is_there(*take->mic)) pair.mic = take->mic;
    const auto uploading = hand_off_audio(
        inv.app, take->path, pair,
        {storage_url, std::nullopt, true, summarizing ? *summarize_url : std::string()}, auth);
    auto result = audio::make_stop_result(take->path, summarizing, pair);
    // Names the file that is really sent, which may be the mix and not the take's own file.
    result.upload_file_path = path_text(uploading);
    return audio::write_stop_result_json(result);
  }
  const std::string video = path_text(take->path);
  // The one file is given for both inputs, and "clip.mp4" goes out as "combined-clip.mp4". Unlike
  // the audio branch, a failure here is known before the answer and is returned to the page.
  auto combined = video::combine_audio_video_and_upload_body(
      inv.app, video, video, "combined-" + path_text(take->path.filename()), storage_url,
      summarizing ? summarize_url : std::nullopt, auth);
  if (!combined) return std::unexpected(std::move(combined).error());
  return video::write_combine_result_json(*combined);
}

constexpr CommandEntry kCommands[] = {
    {"list_unsent_recordings", list_unsent_recordings},
    {"upload_unsent_recording", upload_unsent_recording},
};

}  // namespace

CommandTable unsent_recording_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::app

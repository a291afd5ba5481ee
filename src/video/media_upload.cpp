#include "video/media_upload.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>

#include "base/console.hpp"
#include "base/decimal_text.hpp"
#include "base/helpers.hpp"
#include "base/recording_parts.hpp"
#include "base/runtime.hpp"
#include "base/take_journal.hpp"
#include "platform/user_paths.hpp"
#include "video/media_locations.hpp"

namespace quorvel::video {
using namespace quorvel::base;
namespace fs = std::filesystem;
namespace {

// Encoders end a stream on a frame boundary; a result this much shorter still holds it all.
constexpr double kDurationSlackSeconds = 0.1;

std::string seconds_text(double s) {
  return fixed_decimals(s, 3) + " s";
}

// A sound file of the two-track flow, when it is given and exists: its resolved path. One the
// page may not have read (outside the user's folders, or not a regular file) refuses the command.
[[nodiscard]] std::expected<std::optional<fs::path>, std::string> usable_file(
    const std::optional<std::string>& path) {
  if (!path || path->empty()) return std::nullopt;
  auto file = platform::check_user_file(*path);
  if (file) return *file;
  if (file.error().fault == platform::UserFileFault::missing) return std::nullopt;
  return std::unexpected(std::move(file).error().text);
}

// Why the combined file might not hold every source (each with all its parts, one after the
// other), or nothing when it does.
std::optional<std::string> why_not_held(const CombineResult& combined,
                                        const std::vector<std::vector<fs::path>>& sources) {
  auto ffprobe = find_ffprobe_binary(combined.ffmpeg);
  if (!ffprobe) return "ffprobe is not available to check the combined file";
  auto result = probe_media(*ffprobe, combined.output);
  if (!result || !result->duration_seconds) return "the combined file could not be probed";

  // The sound input must have given the result its sound (its sound stream is optional; the
  // joined sound of a recording in parts is not, and FFmpeg fails without it).
  bool sound_muxed = combined.sound_parts > 1 && result->first("audio") != nullptr;
  for (int index : mapped_output_streams(combined.ffmpeg_report, 1)) {
    if (index >= 0 && static_cast<std::size_t>(index) < result->streams.size() &&
        result->streams[static_cast<std::size_t>(index)].type == "audio") {
      sound_muxed = true;
    }
  }
  if (!sound_muxed) return "no sound of the sound input reached it";

  for (const auto& parts : sources) {
    double seconds = 0;
    for (const auto& part : parts) {
      auto facts = probe_media(*ffprobe, part);
      if (!facts || !facts->duration_seconds) return path_text(part) + " could not be probed";
      seconds += *facts->duration_seconds;
    }
    if (seconds > *result->duration_seconds + kDurationSlackSeconds) {
      return path_text(parts.front()) + " lasts " + seconds_text(seconds) + ", the combined file " +
             seconds_text(*result->duration_seconds);
    }
  }
  return std::nullopt;
}

void start_uploads(const base::EventSinkPtr& app, const std::string& combined_path,
                   std::string_view storage_api_base_url, std::string_view storage_name,
                   const std::optional<std::string>& summarize_api_base_url,
                   const std::shared_ptr<auth::SharedAuthState>& auth, bool& is_summarizing) {
  runtime::spawn_detached([app, path = combined_path, base = std::string(storage_api_base_url),
                           name = std::string(storage_name),
                           auth] { background_storage_upload(app, path, base, name, auth); });
  is_summarizing = false;
  if (summarize_api_base_url) {
    say("run here summarize_api_base_url: " + *summarize_api_base_url);
    if (!base::is_blank(*summarize_api_base_url)) {
      say("combined_path_clone.clone(): " + combined_path);
      runtime::spawn_detached([app, path = combined_path, base = *summarize_api_base_url, auth] {
        background_combined_summarize_upload(app, path, base, auth);
      });
      is_summarizing = true;
    }
  }
}

// The shared road of both flows: combine, clean up the consumed sound files, start the uploads.
[[nodiscard]] std::expected<CombineUploadResult, std::string> combine_and_upload(
    const base::EventSinkPtr& app, std::string_view video_path, std::string_view audio_path,
    std::string_view output_filename, std::string_view storage_api_base_url,
    const std::optional<std::string>& summarize_api_base_url,
    const std::shared_ptr<auth::SharedAuthState>& auth, const std::vector<fs::path>& sources) {
  say("🎬 Combining audio and video files (background upload):");
  say("  Video: " + std::string(video_path));
  say("  Audio: " + std::string(audio_path));
  say("  Output: " + std::string(output_filename));

  std::error_code video_ec;
  std::error_code audio_ec;
  const auto video_size = fs::file_size(fs::path(std::string(video_path)), video_ec);
  const auto audio_size = fs::file_size(fs::path(std::string(audio_path)), audio_ec);
  if (video_ec || audio_ec) {
    say("Could not read input file sizes before combine");
  } else {
    say("Input sizes - video: " + std::to_string(video_size) +
        " bytes, audio: " + std::to_string(audio_size) + " bytes");
  }

  auto combined = combine_audio_video(video_path, audio_path, output_filename);
  if (!combined) return std::unexpected(std::move(combined).error());
  const std::string combined_path = path_text(combined->output);
  say("✓ Combined file created: " + combined_path);

  remove_consumed_sources(*combined, fs::path(std::string(video_path)), sources,
                          combined->output.parent_path());
  // The take is handed on from here: its combined file goes, or says why it did not.
  if (app) base::note_take_handed(*app, fs::path(std::string(video_path)));

  CombineUploadResult result{combined_path, false};
  start_uploads(app, combined_path, storage_api_base_url, combined->storage_name,
                summarize_api_base_url, auth, result.isSummarizing);
  say("✓ Returning combined file path immediately (upload in background)");
  return result;
}

}  // namespace

JsonText write_combine_result_json(const CombineUploadResult& result) {
  OrderedJson out = OrderedJson::object();
  out["localFilePath"] = result.localFilePath;
  out["isSummarizing"] = result.isSummarizing;
  return to_json_text(out);
}

void remove_consumed_sources(const CombineResult& combined, const fs::path& video,
                             const std::vector<fs::path>& sources, const fs::path& folder) {
  std::vector<fs::path> present;
  for (const auto& source : sources) {
    std::error_code ec;
    if (source.empty() || !fs::exists(source, ec) || ec) continue;
    // The video and the result are never consumed, however their paths are spelled.
    if (same_file(source, video) || same_file(source, combined.output)) continue;
    if (std::any_of(present.begin(), present.end(),
                    [&](const fs::path& p) { return same_file(p, source); })) {
      continue;
    }
    present.push_back(source);
  }
  if (present.empty()) return;

  // A recorder's file that ran past its size limit goes on in further parts, all consumed.
  std::vector<std::vector<fs::path>> recordings;
  std::vector<fs::path> files;
  for (const auto& source : present) {
    recordings.push_back(base::recording_parts(source));
    files.insert(files.end(), recordings.back().begin(), recordings.back().end());
  }
  if (auto reason = why_not_held(combined, recordings)) {
    for (const auto& source : files) {
      say("⚠️ Keeping " + path_text(source) + ": the combined file may not hold all of it (" +
          *reason + ")");
    }
    return;
  }
  for (const auto& source : files) {
    if (!lies_inside(source, folder)) {
      say("⚠️ Keeping " + path_text(source) + ": it lies outside the recordings folder");
      continue;
    }
    std::error_code ec;
    fs::remove(source, ec);
    if (ec) {
      say("Warning: Failed to delete audio file " + path_text(source) + ": " + ec.message());
    } else {
      say("✓ Cleaned up audio file: " + path_text(source));
    }
  }
}

std::expected<CombineUploadResult, std::string> combine_audio_video_and_upload_body(
    const base::EventSinkPtr& app, std::string_view video_path, std::string_view audio_path,
    std::string_view output_filename, std::string_view storage_api_base_url,
    const std::optional<std::string>& summarize_api_base_url,
    const std::shared_ptr<auth::SharedAuthState>& auth) {
  return combine_and_upload(app, video_path, audio_path, output_filename, storage_api_base_url,
                            summarize_api_base_url, auth, {fs::path(std::string(audio_path))});
}

std::expected<CombineUploadResult, std::string> combine_dual_audio_video_and_upload_body(
    const DualCombineRequest& request, const std::shared_ptr<auth::SharedAuthState>& auth,
    const base::EventSinkPtr& app) {
  // A video the combine would refuse is refused before any mix is made for it.
  if (auto video = usable_file(request.video_path); !video) {
    return std::unexpected(std::move(video).error());
  }
  auto mic = usable_file(request.mic_path);
  if (!mic) return std::unexpected(std::move(mic).error());
  auto loopback = usable_file(request.loopback_path);
  if (!loopback) return std::unexpected(std::move(loopback).error());
  const bool mic_usable = mic->has_value();
  const bool loopback_usable = loopback->has_value();
  auto folder = media_recordings_dir();
  if (!folder) return std::unexpected("Failed to create recordings directory: " + folder.error());

  std::string audio;
  if (mic_usable && loopback_usable) {
    // The name is taken for this mix at once, so two mixes in one second never share a file.
    auto mix = reserve_mix_file(*folder, std::chrono::system_clock::now());
    if (!mix) return std::unexpected(mix.error());
    auto mixed =
        fill_reserved_file(*mix, [&] { return mix_audio_tracks(**mic, **loopback, *mix); });
    if (!mixed) return std::unexpected(std::move(mixed).error());
    audio = *mixed;
  } else if (loopback_usable) {
    audio = path_text(**loopback);
  } else if (mic_usable) {
    audio = path_text(**mic);
  } else if (request.fallback_audio_path) {
    audio = *request.fallback_audio_path;
  } else {
    return std::unexpected(std::string("No audio files available to combine with video"));
  }

  std::vector<fs::path> sources;
  if (request.mic_path && !request.mic_path->empty()) sources.emplace_back(*request.mic_path);
  if (request.loopback_path && !request.loopback_path->empty()) {
    sources.emplace_back(*request.loopback_path);
  }
  sources.emplace_back(audio);
  return combine_and_upload(app, request.video_path, audio, request.output_filename,
                            request.storage_api_base_url, request.summarize_api_base_url, auth,
                            sources);
}

}  // namespace quorvel::video

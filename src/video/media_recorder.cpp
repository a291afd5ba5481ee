#include "video/media_recorder.hpp"

#include <charconv>
#include <cstdio>
#include <system_error>
#include <utility>

#include "base/console.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "video/media_locations.hpp"

namespace quorvel::video {
using namespace quorvel::base;
namespace fs = std::filesystem;
namespace {

bool has_metadata(std::string_view path) {
  std::error_code ec;
  auto st = fs::status(fs::path(std::string(path)), ec);
  return !ec && fs::exists(st);
}

// FFmpeg writes into a fresh folder of ours beside the target, private to the user, and the
// finished file is renamed into place: a link under the target's name, planted before or during
// the run, is replaced and never written through. The folder goes when this is dropped.
class StagedOutput {
 public:
  static std::expected<StagedOutput, std::string> beside(const fs::path& target) {
    auto dir = platform::create_private_folder(target.parent_path(), ".quorvel-ffmpeg-");
    if (!dir) return std::unexpected(dir.error());
    return StagedOutput(*dir, target);
  }
  StagedOutput(StagedOutput&& other) noexcept
      : dir_(std::exchange(other.dir_, {})), target_(std::move(other.target_)) {}
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;
  StagedOutput& operator=(StagedOutput&&) = delete;
  ~StagedOutput() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  // Same file name as the target, so FFmpeg picks the container from the same extension.
  fs::path path() const { return dir_ / target_.filename(); }

  std::expected<void, std::string> commit() {
    std::error_code ec;
    fs::rename(path(), target_, ec);
    if (ec) return std::unexpected(ec.message());
    return {};
  }

 private:
  StagedOutput(fs::path dir, fs::path target) : dir_(std::move(dir)), target_(std::move(target)) {}
  fs::path dir_;
  fs::path target_;
};

}  // namespace

std::vector<std::string> build_combine_args(std::string_view video, std::string_view audio,
                                            std::string_view output) {
  // The picture of the video and the sound of the given audio, never the video's own sound.
  // The sound is optional: a video saved without any keeps its picture, and the caller's
  // source-keeping check sees that no sound was muxed.
  return {"-i",
          std::string(video),
          "-i",
          std::string(audio),
          "-map",
          "0:v:0",
          "-map",
          "1:a:0?",
          "-c:v",
          "libx264",
          "-preset",
          "ultrafast",
          "-tune",
          "zerolatency",
          "-crf",
          "28",
          "-c:a",
          "aac",
          "-b:a",
          "128k",
          "-shortest",
          "-movflags",
          "+faststart",
          "-y",
          std::string(output)};
}

std::vector<std::string> build_audio_mix_args(std::string_view mic, std::string_view loopback,
                                              std::string_view output) {
  return {"-i",
          std::string(mic),
          "-i",
          std::string(loopback),
          "-filter_complex",
          "[0:a][1:a]amix=inputs=2:normalize=1[a]",
          "-map",
          "[a]",
          "-c:a",
          "pcm_s16le",
          "-y",
          std::string(output)};
}

std::expected<CombineResult, std::string> combine_audio_video(std::string_view video,
                                                              std::string_view audio,
                                                              std::string_view output_filename) {
  say("Combining audio and video files:");
  say("  Video: " + std::string(video));
  say("  Audio: " + std::string(audio));
  say("  Output: " + std::string(output_filename));

  auto ffmpeg = find_ffmpeg_binary();
  if (!ffmpeg) return std::unexpected("Failed to get FFmpeg path: " + ffmpeg.error());
  auto folder = media_recordings_dir();
  if (!folder) return std::unexpected("Failed to create recordings directory: " + folder.error());
  auto output = file_in_folder(*folder, output_filename, "mp4");
  if (!output) return std::unexpected(output.error());

  if (!has_metadata(video)) {
    return std::unexpected("Video file does not exist: " + std::string(video));
  }
  if (!has_metadata(audio)) {
    return std::unexpected("Audio file does not exist: " + std::string(audio));
  }
  const std::string output_text = path_text(*output);
  const std::string ffmpeg_text = path_text(*ffmpeg);
  if (platform::names_a_symlink(*output))
    return std::unexpected(platform::link_refused_text(*output));
  auto staged = StagedOutput::beside(*output);
  if (!staged) return std::unexpected("Failed to create the combined file: " + staged.error());
  say("Output will be saved to: " + output_text);

  const auto args =
      build_combine_args(as_local_input(video), as_local_input(audio), path_text(staged->path()));
  say("Executing FFmpeg command with args: " + logging::debug_list(args));
  say("FFmpeg path: " + ffmpeg_text);

  auto run = platform::run_process({*ffmpeg, args});
  if (!run) {
    std::string message = "Failed to execute FFmpeg at " + ffmpeg_text + ": " + run.error() +
                          ". Check that ffmpeg.exe exists and is not blocked.";
    say(message);
    return std::unexpected(message);
  }
  const int code = run->exit.code_or_minus_one();
  if (code != 0) {
    const std::string err = base::lossy_utf8(run->err);
    say("FFmpeg stderr: " + err);
    say("FFmpeg stdout: " + base::lossy_utf8(run->out));
    say("FFmpeg exit code: " + std::to_string(code));
    if (run->exit.signal) say("FFmpeg was ended by signal " + std::to_string(*run->exit.signal));
    if (code != -1 || !err.empty()) {
      return std::unexpected("FFmpeg failed with exit code " + std::to_string(code) + ": " +
                             (err.empty() ? std::string("No error output available") : err));
    }
    return std::unexpected("FFmpeg failed to execute (exit code -1). Path: " + ffmpeg_text +
                           ". Try: " + ffmpeg_text + " -version");
  }

  if (auto placed = staged->commit(); !placed) {
    return std::unexpected("Failed to get output file metadata: " + placed.error());
  }
  std::error_code ec;
  auto size = fs::file_size(*output, ec);
  if (ec) return std::unexpected("Failed to get output file metadata: " + ec.message());
  if (size == 0) return std::unexpected(std::string("Combined file was created but is empty"));
  say("Audio and video combined successfully: " + output_text + " (" + std::to_string(size) +
      " bytes)");
  return CombineResult{*output, *ffmpeg, base::lossy_utf8(run->err)};
}

std::expected<std::string, std::string> combine_audio_video_body(std::string_view video,
                                                                 std::string_view audio,
                                                                 std::string_view output_filename) {
  auto combined = combine_audio_video(video, audio, output_filename);
  if (!combined) return std::unexpected(std::move(combined).error());
  return path_text(combined->output);
}

std::expected<std::string, std::string> mix_audio_tracks(const fs::path& mic,
                                                         const fs::path& loopback,
                                                         const fs::path& output) {
  auto ffmpeg = find_ffmpeg_binary();
  if (!ffmpeg) return std::unexpected("Failed to get FFmpeg path: " + ffmpeg.error());
  auto staged = StagedOutput::beside(output);
  if (!staged) return std::unexpected("FFmpeg audio mix failed: " + staged.error());
  const auto args =
      build_audio_mix_args(as_local_input(path_text(mic)), as_local_input(path_text(loopback)),
                           path_text(staged->path()));
  auto run = platform::run_process({*ffmpeg, args});
  if (!run) {
    return std::unexpected("Failed to execute FFmpeg for audio mix at " + path_text(*ffmpeg) +
                           ": " + run.error());
  }
  if (run->exit.code_or_minus_one() != 0) {
    return std::unexpected("FFmpeg audio mix failed: " + base::lossy_utf8(run->err));
  }
  if (auto placed = staged->commit(); !placed) {
    return std::unexpected("FFmpeg audio mix failed: " + placed.error());
  }
  return path_text(output);
}

std::optional<MediaFacts> probe_media(const fs::path& ffprobe, const fs::path& file) {
  auto run =
      platform::run_process({ffprobe,
                             {"-v", "error", "-show_entries", "format=duration:stream=codec_type",
                              "-of", "json", as_local_input(path_text(file))}});
  if (!run || !run->exit.success()) return std::nullopt;
  Json report = Json::parse(run->out, nullptr, false);
  if (report.is_discarded() || !report.is_object()) return std::nullopt;
  MediaFacts facts;
  if (auto streams = report.find("streams"); streams != report.end() && streams->is_array()) {
    for (const auto& s : *streams) {
      facts.stream_types.push_back(s.value("codec_type", std::string()));
    }
  }
  if (auto format = report.find("format"); format != report.end() && format->is_object()) {
    if (auto d = format->find("duration"); d != format->end() && d->is_string()) {
      // from_chars: the dot of ffprobe's number, whatever the user's locale.
      const std::string text = d->get<std::string>();
      double seconds = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
      if (ec == std::errc() && end == text.data() + text.size()) facts.duration_seconds = seconds;
    }
  }
  return facts;
}

std::vector<int> mapped_output_streams(std::string_view report, int input_index) {
  std::vector<int> out;
  auto mapping = report.find("Stream mapping:");
  if (mapping == std::string_view::npos) return out;
  const std::string from = "Stream #" + std::to_string(input_index) + ":";
  std::size_t at = mapping;
  while ((at = report.find(from, at)) != std::string_view::npos) {
    auto line_end = report.find('\n', at);
    std::string_view line = report.substr(
        at, line_end == std::string_view::npos ? std::string_view::npos : line_end - at);
    at += from.size();
    auto arrow = line.find(" -> #0:");
    if (arrow == std::string_view::npos) continue;
    int index = 0;
    bool digits = false;
    for (std::size_t i = arrow + 7; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
      index = index * 10 + (line[i] - '0');
      digits = true;
    }
    if (digits) out.push_back(index);
  }
  return out;
}

}  // namespace quorvel::video

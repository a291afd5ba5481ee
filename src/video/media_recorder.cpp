#include "video/media_recorder.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <utility>

#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "base/recording_parts.hpp"
#include "base/text.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "platform/user_paths.hpp"
#include "video/media_locations.hpp"
#include "video/recorder.hpp"

namespace quorvel::video {
using namespace quorvel::base;
namespace fs = std::filesystem;
namespace {

using namespace std::chrono_literals;

std::atomic<std::chrono::seconds::rep> limit_base_seconds{120};

// A run cut short has its output thrown away: no "q" to wait for (its input is the null
// device), only the signals that let it clean up before the kill.
constexpr StopBudget kCutShort{.after_quit_key = 0ms, .after_interrupt = 5s, .after_terminate = 2s};

// Fewer bytes a second than any recording carries, sound or picture.
constexpr double kLeastBytesPerSecond = 256;
// Lengths beyond this are no recording's; it keeps the sum well inside the clock's range.
constexpr double kLongestSeconds = 1e8;

// What ffprobe tells of an input, read once per run. Anything but a regular file would hold
// ffprobe up just as it holds FFmpeg (a FIFO waits for a writer): it is not probed.
std::optional<MediaFacts> probe_input(const std::optional<fs::path>& ffprobe,
                                      const fs::path& input) {
  std::error_code ec;
  if (!ffprobe || !fs::is_regular_file(input, ec)) return std::nullopt;
  return probe_media(*ffprobe, input);
}

// The longest an input can last: its length as probed, else as long as its size allows. What is
// not a regular file adds nothing, and the run gets the fixed part alone.
double length_bound(const std::optional<MediaFacts>& facts, const fs::path& input) {
  std::error_code ec;
  if (!fs::is_regular_file(input, ec)) return 0;
  if (facts && facts->duration_seconds && std::isfinite(*facts->duration_seconds) &&
      *facts->duration_seconds >= 0) {
    return std::min(*facts->duration_seconds, kLongestSeconds);
  }
  const auto size = fs::file_size(input, ec);
  if (ec) return 0;
  return std::min(static_cast<double>(size) / kLeastBytesPerSecond, kLongestSeconds);
}

std::chrono::seconds time_limit_for(double length) {
  return std::chrono::seconds(limit_base_seconds.load()) +
         std::chrono::seconds(static_cast<std::chrono::seconds::rep>(std::ceil(2 * length)));
}

[[nodiscard]] std::expected<platform::ProcessOutput, MediaRunFailure> run_media_ffmpeg_within(
    const fs::path& ffmpeg, const std::vector<std::string>& args, std::chrono::seconds limit) {
  auto child = platform::Subprocess::start({ffmpeg, args});
  if (!child) return std::unexpected(MediaRunFailure{false, std::move(child).error()});
  if (auto done = child->wait_for(limit)) return std::move(*done);
  end_ffmpeg(*child, kCutShort);
  return std::unexpected(MediaRunFailure{true, took_too_long_text(limit)});
}

// An input of a combine as FFmpeg reads it: the resolved path of a regular file inside the
// user's folders.
[[nodiscard]] std::expected<fs::path, std::string> checked_input(std::string_view path,
                                                                 std::string_view missing_prefix) {
  auto file = platform::check_user_file(path);
  if (file) return *file;
  if (file.error().fault == platform::UserFileFault::missing) {
    return std::unexpected(std::string(missing_prefix) + std::string(path));
  }
  return std::unexpected(std::move(file).error().text);
}

// The combined recording's place: the caller's name in `folder`, ".mp4" added when it has no
// extension. The combine writes MP4 alone, so another extension is refused rather than kept.
[[nodiscard]] std::expected<fs::path, std::string> combined_file_path(const fs::path& folder,
                                                                      std::string_view name) {
  auto file = file_in_folder(folder, name, "mp4");
  if (!file) return file;
  if (base::lower_for_matching(file->extension().string()) != ".mp4") {
    return std::unexpected("Invalid file name \"" + std::string(name) +
                           "\": a combined recording is an MP4 file, so the name ends in \".mp4\" "
                           "or has no extension");
  }
  return file;
}

// The caller's name when the combined file got it, else the name taken in its place, in the
// caller's form: with the extension when the caller gave one.
std::string storage_name_for(std::string_view requested, const fs::path& wanted,
                             const fs::path& chosen) {
  if (chosen == wanted) return std::string(requested);
  return path_text(fs::path(std::string(requested)).has_extension() ? chosen.filename()
                                                                    : chosen.stem());
}

// FFmpeg writes into a fresh folder of ours beside the target, private to the user, and the
// finished file is renamed into place: a link under the target's name, planted before or during
// the run, is replaced and never written through. The folder goes when this is dropped.
class StagedOutput {
 public:
  // For a target whose name the caller has already taken.
  [[nodiscard]] static std::expected<StagedOutput, std::string> beside(const fs::path& target) {
    auto dir = platform::create_private_folder(target.parent_path(), ".quorvel-ffmpeg-");
    if (!dir) return std::unexpected(dir.error());
    return StagedOutput(*dir, target, false);
  }
  // Takes a free name first (`wanted`, else with "-2", "-3", ...), held by an empty file that
  // goes again when no output replaces it.
  [[nodiscard]] static std::expected<StagedOutput, std::string> at_free_name(
      const fs::path& wanted) {
    auto target = reserve_recording_file(wanted);
    if (!target) return std::unexpected(target.error());
    auto staged = beside(*target);
    if (!staged) {
      give_up_reserved_name(*target);
      return std::unexpected(staged.error());
    }
    staged->holds_name_ = true;
    return staged;
  }
  StagedOutput(StagedOutput&& other) noexcept
      : dir_(std::exchange(other.dir_, {})),
        target_(std::move(other.target_)),
        holds_name_(std::exchange(other.holds_name_, false)) {}
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;
  StagedOutput& operator=(StagedOutput&&) = delete;
  ~StagedOutput() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
    if (holds_name_) give_up_reserved_name(target_);
  }

  const fs::path& target() const { return target_; }
  // Same file name as the target, so FFmpeg picks the container from the same extension.
  fs::path path() const { return dir_ / target_.filename(); }

  [[nodiscard]] std::expected<void, std::string> commit() {
    std::error_code ec;
    fs::rename(path(), target_, ec);
    if (ec) return std::unexpected(ec.message());
    holds_name_ = false;
    return {};
  }

 private:
  StagedOutput(fs::path dir, fs::path target, bool holds_name)
      : dir_(std::move(dir)), target_(std::move(target)), holds_name_(holds_name) {}
  fs::path dir_;
  fs::path target_;
  bool holds_name_ = false;
};

// "-i" before each input, in order.
void add_inputs(std::vector<std::string>& args, const std::vector<std::string>& inputs) {
  for (const auto& input : inputs) args.insert(args.end(), {"-i", input});
}

// The filter pad that carries the sound of inputs `first` .. `first + count - 1` one after the
// other: the input's own pad for one, else a concat filter added to `graph` and labelled `label`.
// The graph names inputs by number only, so no path ever reaches its text.
std::string joined_input(std::string& graph, std::size_t first, std::size_t count,
                         std::string_view label) {
  const auto pad = [](std::size_t input) { return "[" + std::to_string(input) + ":a]"; };
  if (count <= 1) return pad(first);
  if (!graph.empty()) graph += ";";
  for (std::size_t i = first; i < first + count; ++i) graph += pad(i);
  const std::string out = "[" + std::string(label) + "]";
  graph += "concat=n=" + std::to_string(count) + ":v=0:a=1" + out;
  return out;
}

// The parts as FFmpeg reads them.
std::vector<std::string> local_inputs(const std::vector<fs::path>& parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) out.push_back(as_local_input(path_text(part)));
  return out;
}

// What a sound run (the mix, the join) says when it fails.
struct SoundRunTexts {
  std::string_view failed;       // before FFmpeg's own error output
  std::string_view not_started;  // before the FFmpeg path and the system's text
};

// Runs FFmpeg for a sound file written into `output` (a name the caller has taken), through a
// staging folder beside it; `args_for` builds the line for the staged path.
template <typename ArgsFor>
[[nodiscard]] std::expected<std::string, std::string> write_sound_with_ffmpeg(
    const fs::path& output, const std::vector<fs::path>& inputs, const SoundRunTexts& texts,
    ArgsFor&& args_for) {
  auto ffmpeg = find_ffmpeg_binary();
  if (!ffmpeg) return std::unexpected("Failed to get FFmpeg path: " + ffmpeg.error());
  auto staged = StagedOutput::beside(output);
  if (!staged) return std::unexpected(std::string(texts.failed) + staged.error());
  const std::vector<std::string> args = args_for(path_text(staged->path()));
  auto run = run_media_ffmpeg(*ffmpeg, args, inputs);
  if (!run && run.error().timed_out) return std::unexpected(std::move(run).error().text);
  if (!run) {
    return std::unexpected(std::string(texts.not_started) + path_text(*ffmpeg) + ": " +
                           run.error().text);
  }
  if (run->exit.code_or_minus_one() != 0) {
    return std::unexpected(std::string(texts.failed) + base::lossy_utf8(run->err));
  }
  if (auto placed = staged->commit(); !placed) {
    return std::unexpected(std::string(texts.failed) + placed.error());
  }
  return path_text(output);
}

}  // namespace

void give_up_reserved_name(const fs::path& reserved) {
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(reserved, ec)) && fs::file_size(reserved, ec) == 0 &&
      !ec) {
    fs::remove(reserved, ec);
  }
}

std::string took_too_long_text(std::chrono::seconds limit) {
  return "FFmpeg took longer than " + std::to_string(limit.count()) + " s and was stopped";
}

void set_media_time_limit_base(std::chrono::seconds base) {
  limit_base_seconds = base.count();
}

std::chrono::seconds media_time_limit(const fs::path& ffmpeg, const std::vector<fs::path>& inputs) {
  const auto ffprobe = find_ffprobe_binary(ffmpeg);
  double length = 0;
  for (const auto& input : inputs) length += length_bound(probe_input(ffprobe, input), input);
  return time_limit_for(length);
}

std::expected<platform::ProcessOutput, MediaRunFailure> run_media_ffmpeg(
    const fs::path& ffmpeg, const std::vector<std::string>& args,
    const std::vector<fs::path>& inputs) {
  return run_media_ffmpeg_within(ffmpeg, args, media_time_limit(ffmpeg, inputs));
}

std::vector<std::string> build_combine_args(std::string_view video, std::string_view audio,
                                            std::string_view output, CombineCopies copies) {
  return build_combine_args(video, std::vector<std::string>{std::string(audio)}, output, copies);
}

std::vector<std::string> build_combine_args(std::string_view video,
                                            const std::vector<std::string>& audio_parts,
                                            std::string_view output, CombineCopies copies) {
  // The picture of the video and the sound of the given audio, never the video's own sound.
  // The sound is optional: a video saved without any keeps its picture, and the caller's
  // source-keeping check sees that no sound was muxed.
  std::vector<std::string> args = {"-i", std::string(video)};
  add_inputs(args, audio_parts);
  if (audio_parts.size() > 1) {
    std::string graph;
    const std::string sound = joined_input(graph, 1, audio_parts.size(), "a");
    args.insert(args.end(), {"-filter_complex", graph, "-map", "0:v:0", "-map", sound});
    copies.audio = false;  // a joined sound is made anew
  } else {
    args.insert(args.end(), {"-map", "0:v:0", "-map", "1:a:0?"});
  }
  if (copies.video) {
    args.insert(args.end(), {"-c:v", "copy"});
  } else {
    args.insert(args.end(),
                {"-c:v", "libx264", "-preset", "ultrafast", "-tune", "zerolatency", "-crf", "28"});
  }
  if (copies.audio) {
    args.insert(args.end(), {"-c:a", "copy"});
  } else {
    args.insert(args.end(), {"-c:a", "aac", "-b:a", "128k"});
  }
  args.insert(args.end(), {"-shortest", "-movflags", "+faststart", "-y", std::string(output)});
  return args;
}

std::vector<std::string> build_audio_mix_args(std::string_view mic, std::string_view loopback,
                                              std::string_view output) {
  return build_audio_mix_args(std::vector<std::string>{std::string(mic)},
                              std::vector<std::string>{std::string(loopback)}, output);
}

std::vector<std::string> build_audio_mix_args(const std::vector<std::string>& mic_parts,
                                              const std::vector<std::string>& loopback_parts,
                                              std::string_view output) {
  std::vector<std::string> args;
  add_inputs(args, mic_parts);
  add_inputs(args, loopback_parts);
  std::string graph;
  const std::string mic = joined_input(graph, 0, mic_parts.size(), "mic");
  const std::string loopback =
      joined_input(graph, mic_parts.size(), loopback_parts.size(), "loopback");
  graph += (graph.empty() ? "" : ";") + mic + loopback + "amix=inputs=2:normalize=1[a]";
  args.insert(args.end(), {"-filter_complex", graph, "-map", "[a]", "-c:a", "pcm_s16le"});
  if (mic_parts.size() > 1 || loopback_parts.size() > 1) {
    args.insert(args.end(), {"-rf64", "auto"});
  }
  args.insert(args.end(), {"-y", std::string(output)});
  return args;
}

std::vector<std::string> build_wav_join_args(const std::vector<std::string>& parts,
                                             std::string_view output) {
  std::vector<std::string> args;
  add_inputs(args, parts);
  std::string graph;
  const std::string sound = joined_input(graph, 0, parts.size(), "a");
  if (graph.empty()) graph = sound + "anull[a]";  // one part: nothing to join
  args.insert(args.end(), {"-filter_complex", graph, "-map", "[a]", "-c:a", "pcm_f32le", "-rf64",
                           "auto", "-y", std::string(output)});
  return args;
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
  auto wanted = combined_file_path(*folder, output_filename);
  if (!wanted) return std::unexpected(wanted.error());

  auto video_file = checked_input(video, "Video file does not exist: ");
  if (!video_file) return std::unexpected(video_file.error());
  auto audio_file = checked_input(audio, "Audio file does not exist: ");
  if (!audio_file) return std::unexpected(audio_file.error());
  auto staged = StagedOutput::at_free_name(*wanted);
  if (!staged) return std::unexpected("Failed to create the combined file: " + staged.error());
  const fs::path output = staged->target();
  const std::string output_text = path_text(output);
  const std::string ffmpeg_text = path_text(*ffmpeg);
  say("Output will be saved to: " + output_text);

  // A picture already in H.264 (the core's own take, or an MP4 from the page's recorder) and
  // AAC sound are taken over as they are: the combine then lasts a moment instead of as long
  // as the recording, and the picture keeps the recorder's quality.
  // Each input is probed once, for this and for the run's time limit (the same file given as
  // both, the page's and the core's recordings alike, once for both).
  // A recorder's sound file that ran past its size limit goes on in further parts: all of
  // them are the sound.
  const auto ffprobe = find_ffprobe_binary(*ffmpeg);
  const auto video_facts = probe_input(ffprobe, *video_file);
  const auto audio_parts = base::recording_parts(*audio_file);
  const auto audio_facts =
      *audio_file == *video_file ? video_facts : probe_input(ffprobe, *audio_file);
  const CombineCopies copies = combine_copies_for(video_facts, audio_facts);
  double length = length_bound(video_facts, *video_file) + length_bound(audio_facts, *audio_file);
  for (std::size_t i = 1; i < audio_parts.size(); ++i) {
    length += length_bound(probe_input(ffprobe, audio_parts[i]), audio_parts[i]);
  }
  const auto limit = time_limit_for(length);
  const auto args = build_combine_args(path_text(*video_file), local_inputs(audio_parts),
                                       path_text(staged->path()), copies);
  say("Executing FFmpeg command with args: " + logging::debug_list(args));
  say("FFmpeg path: " + ffmpeg_text);

  auto run = run_media_ffmpeg_within(*ffmpeg, args, limit);
  if (!run && run.error().timed_out) {
    say(run.error().text);
    return std::unexpected(std::move(run).error().text);
  }
  if (!run) {
    std::string message = "Failed to execute FFmpeg at " + ffmpeg_text + ": " + run.error().text +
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
  auto size = fs::file_size(output, ec);
  if (ec) return std::unexpected("Failed to get output file metadata: " + ec.message());
  if (size == 0) return std::unexpected(std::string("Combined file was created but is empty"));
  say("Audio and video combined successfully: " + output_text + " (" + std::to_string(size) +
      " bytes)");
  return CombineResult{output, *ffmpeg, base::lossy_utf8(run->err),
                       storage_name_for(output_filename, *wanted, output), audio_parts.size()};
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
  const auto mic_parts = base::recording_parts(mic);
  const auto loopback_parts = base::recording_parts(loopback);
  std::vector<fs::path> inputs = mic_parts;
  inputs.insert(inputs.end(), loopback_parts.begin(), loopback_parts.end());
  return write_sound_with_ffmpeg(
      output, inputs, {"FFmpeg audio mix failed: ", "Failed to execute FFmpeg for audio mix at "},
      [&](const std::string& staged) {
        return build_audio_mix_args(local_inputs(mic_parts), local_inputs(loopback_parts), staged);
      });
}

std::expected<std::string, std::string> join_recording_parts(const fs::path& first,
                                                             const fs::path& output) {
  const auto parts = base::recording_parts(first);
  return write_sound_with_ffmpeg(
      output, parts,
      {"FFmpeg join of the recording's parts failed: ",
       "Failed to execute FFmpeg to join the recording's parts at "},
      [&](const std::string& staged) { return build_wav_join_args(local_inputs(parts), staged); });
}

std::optional<MediaFacts> probe_media(const fs::path& ffprobe, const fs::path& file) {
  auto run = platform::run_process(
      {ffprobe,
       {"-v", "error", "-show_entries", "format=duration:stream=codec_type,codec_name,pix_fmt",
        "-of", "json", as_local_input(path_text(file))}});
  if (!run || !run->exit.success()) return std::nullopt;
  Json report = Json::parse(run->out, nullptr, false);
  if (report.is_discarded() || !report.is_object()) return std::nullopt;
  MediaFacts facts;
  if (auto streams = report.find("streams"); streams != report.end() && streams->is_array()) {
    for (const auto& s : *streams) {
      if (!s.is_object()) continue;
      facts.streams.push_back(StreamFacts{s.value("codec_type", std::string()),
                                          s.value("codec_name", std::string()),
                                          s.value("pix_fmt", std::string())});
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

const StreamFacts* MediaFacts::first(std::string_view type) const {
  for (const auto& stream : streams) {
    if (stream.type == type) return &stream;
  }
  return nullptr;
}

CombineCopies combine_copies_for(const std::optional<MediaFacts>& video,
                                 const std::optional<MediaFacts>& audio) {
  CombineCopies copies;
  if (video) {
    const StreamFacts* picture = video->first("video");
    copies.video = picture && picture->codec == "h264" && picture->pixel_format == "yuv420p";
  }
  if (audio) {
    const StreamFacts* sound = audio->first("audio");
    copies.audio = sound && sound->codec == "aac";
  }
  return copies;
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

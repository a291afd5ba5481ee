#pragma once
// Combining a video with a sound track into MP4, and mixing two sound tracks into one WAV file,
// through the external FFmpeg program; every such run is bounded in time.
#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/process.hpp"

namespace quorvel::video {

// Why a media FFmpeg run gave no result.
struct MediaRunFailure {
  bool timed_out = false;  // else FFmpeg could not be started
  std::string text;        // took_too_long_text, or the system's text of the failed start
};

// "FFmpeg took longer than {n} s and was stopped"
std::string took_too_long_text(std::chrono::seconds limit);

// How long a media FFmpeg run over `inputs` may take: 120 s plus twice their length as ffprobe
// reads it (ffprobe beside `ffmpeg`, else from the search path). A file whose length ffprobe
// cannot tell (a WebM saved from the page's chunks has none) counts as long as its size allows at
// 2 kbit/s, less than any recording carries, so the limit never cuts a real run short.
std::chrono::seconds media_time_limit(const std::filesystem::path& ffmpeg,
                                      const std::vector<std::filesystem::path>& inputs);

// For tests: the fixed part of the limit (120 s unless set).
void set_media_time_limit_base(std::chrono::seconds base);

// Runs `ffmpeg` with `args`, which read `inputs`, to its end and collects both streams. A run
// that outlasts media_time_limit is asked to end, then killed, and answers took_too_long_text.
[[nodiscard]] std::expected<platform::ProcessOutput, MediaRunFailure> run_media_ffmpeg(
    const std::filesystem::path& ffmpeg, const std::vector<std::string>& args,
    const std::vector<std::filesystem::path>& inputs);

// Which streams the combine takes over as they are instead of encoding them again.
struct CombineCopies {
  bool video = false;  // the video input's picture is H.264 in yuv420p
  bool audio = false;  // the audio input's sound is AAC
};

// The combine command line: the picture of `video` and the sound of `audio`, ending with the
// shorter, index at the front, overwriting the output. What is not copied is encoded: H.264
// ultrafast/zerolatency at CRF 28, AAC 128k.
std::vector<std::string> build_combine_args(std::string_view video, std::string_view audio,
                                            std::string_view output, CombineCopies copies = {});
// The same for a sound recorded in parts (base/recording_parts), joined in order by the concat
// filter and encoded; one part gives the line above.
std::vector<std::string> build_combine_args(std::string_view video,
                                            const std::vector<std::string>& audio_parts,
                                            std::string_view output, CombineCopies copies = {});
// The mix command line: microphone first, amix with normalisation, 16-bit PCM.
std::vector<std::string> build_audio_mix_args(std::string_view mic, std::string_view loopback,
                                              std::string_view output);
// The same for recordings in parts: each joined in order by the concat filter before the mix,
// and the output written as RF64 should it pass 4 GiB. One part each gives the line above.
std::vector<std::string> build_audio_mix_args(const std::vector<std::string>& mic_parts,
                                              const std::vector<std::string>& loopback_parts,
                                              std::string_view output);
// The command line that joins a recording's parts in order into one WAV file of 32-bit float
// samples, RF64 should it pass 4 GiB.
std::vector<std::string> build_wav_join_args(const std::vector<std::string>& parts,
                                             std::string_view output);

struct CombineResult {
  std::filesystem::path output;
  std::filesystem::path ffmpeg;
  std::string ffmpeg_report;  // FFmpeg's error stream, which names the streams it mapped
  // The name the storage upload asks for: the caller's, or the free one taken in its place.
  std::string storage_name;
  // How many parts the sound input had; past one, the sound is the concat filter's, mapped by
  // force, so the report names no input stream for it.
  std::size_t sound_parts = 1;
};

// Muxes `video` and `audio` (regular files inside the user's folders) into the recordings folder
// as `output_filename` (".mp4" added when it has no extension; another extension is refused).
// An existing recording is never replaced: a taken name gets "-2", "-3", ... before ".mp4".
[[nodiscard]] std::expected<CombineResult, std::string> combine_audio_video(
    std::string_view video, std::string_view audio, std::string_view output_filename);
// The same, answering the combined file's path as text.
[[nodiscard]] std::expected<std::string, std::string> combine_audio_video_body(
    std::string_view video, std::string_view audio, std::string_view output_filename);

// Mixes two recordings, each with every part it has, into `output` (a name the caller has
// taken); answers its path as text.
[[nodiscard]] std::expected<std::string, std::string> mix_audio_tracks(
    const std::filesystem::path& mic, const std::filesystem::path& loopback,
    const std::filesystem::path& output);
// Joins the parts of the recording whose first file is `first` into `output` (a name the caller
// has taken); answers its path as text.
[[nodiscard]] std::expected<std::string, std::string> join_recording_parts(
    const std::filesystem::path& first, const std::filesystem::path& output);

// Gives up a name taken with an empty file for an output that did not come: the file goes while
// it is still that empty file, never when it holds something or is a link.
void give_up_reserved_name(const std::filesystem::path& reserved);

// Runs `make`, which writes the file whose name the caller has just taken with an empty file at
// `reserved` (a mix, a join); where it fails, the name is given up again.
template <typename Make>
[[nodiscard]] auto fill_reserved_file(const std::filesystem::path& reserved, Make&& make) {
  auto made = std::forward<Make>(make)();
  if (!made) give_up_reserved_name(reserved);
  return made;
}

// What ffprobe tells of one stream.
struct StreamFacts {
  std::string type;          // "video", "audio", ...
  std::string codec;         // "h264", "aac", "vp8", ...
  std::string pixel_format;  // "yuv420p", ...; empty for sound
};
// What ffprobe tells of a file: its duration and its streams, in stream order.
struct MediaFacts {
  std::optional<double> duration_seconds;
  std::vector<StreamFacts> streams;
  // The first stream of `type`, if there is one.
  const StreamFacts* first(std::string_view type) const;
};
std::optional<MediaFacts> probe_media(const std::filesystem::path& ffprobe,
                                      const std::filesystem::path& file);

// What a combine of these inputs can copy; nothing when either could not be probed.
CombineCopies combine_copies_for(const std::optional<MediaFacts>& video,
                                 const std::optional<MediaFacts>& audio);

// The output stream numbers that FFmpeg's report maps from input `input_index`
// ("Stream #1:0 -> #0:1 ...").
std::vector<int> mapped_output_streams(std::string_view ffmpeg_report, int input_index);

}  // namespace quorvel::video

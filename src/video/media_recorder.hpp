#pragma once
// Combining a video with a sound track into MP4, and mixing two sound tracks into one WAV file,
// through the external FFmpeg program.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::video {

// The combine command line: H.264 ultrafast/zerolatency at CRF 28, AAC 128k, ending with the
// shorter input, index at the front, overwriting the output.
std::vector<std::string> build_combine_args(std::string_view video, std::string_view audio,
                                            std::string_view output);
// The mix command line: microphone first, amix with normalisation, 16-bit PCM.
std::vector<std::string> build_audio_mix_args(std::string_view mic, std::string_view loopback,
                                              std::string_view output);

struct CombineResult {
  std::filesystem::path output;
  std::filesystem::path ffmpeg;
  std::string ffmpeg_report;  // FFmpeg's error stream, which names the streams it mapped
};

// Muxes `video` and `audio` into the recordings folder as `output_filename` (".mp4" added when
// it has no extension).
std::expected<CombineResult, std::string> combine_audio_video(std::string_view video,
                                                              std::string_view audio,
                                                              std::string_view output_filename);
// The same, answering the combined file's path as text.
std::expected<std::string, std::string> combine_audio_video_body(std::string_view video,
                                                                 std::string_view audio,
                                                                 std::string_view output_filename);

std::expected<std::string, std::string> mix_audio_tracks(const std::filesystem::path& mic,
                                                         const std::filesystem::path& loopback,
                                                         const std::filesystem::path& output);

// What ffprobe tells of a file: its duration and the kind of each stream, in stream order.
struct MediaFacts {
  std::optional<double> duration_seconds;
  std::vector<std::string> stream_types;  // "video", "audio", ...
};
std::optional<MediaFacts> probe_media(const std::filesystem::path& ffprobe,
                                      const std::filesystem::path& file);

// The output stream numbers that FFmpeg's report maps from input `input_index`
// ("Stream #1:0 -> #0:1 ...").
std::vector<int> mapped_output_streams(std::string_view ffmpeg_report, int input_index);

}  // namespace quorvel::video

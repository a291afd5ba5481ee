#include "video/media_remux.hpp"

#include <system_error>
#include <utility>

#include "base/text.hpp"
#include "video/media_locations.hpp"
#include "video/media_recorder.hpp"
#include "video/recorder.hpp"

namespace quorvel::video {
namespace fs = std::filesystem;

namespace {

void remove_quietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

std::vector<std::string> build_front_index_args(std::string_view input, std::string_view output) {
  return {"-v", "error", "-i",        std::string(input), "-map", "0",
          "-c", "copy",  "-movflags", "+faststart",       "-y",   std::string(output)};
}

std::expected<UploadCopy, std::string> UploadCopy::make(const fs::path& ffmpeg,
                                                        const fs::path& take) {
  auto reserved =
      reserve_recording_file(take.parent_path() / (take.stem().native() + "-upload" + ".mp4"));
  if (!reserved) return std::unexpected(reserved.error());
  UploadCopy copy(*reserved);
  // "file:" on both sides: a name is never taken for a protocol or an option. Bounded in time
  // like every media run: a copy that hangs leaves the take to be uploaded as it is.
  auto run = run_media_ffmpeg(
      ffmpeg, build_front_index_args("file:" + take.native(), "file:" + copy.path_.native()),
      {take});
  if (!run) return std::unexpected(std::move(run).error().text);
  if (!run->exit.success()) {
    const std::string err = base::lossy_utf8(run->err);
    return std::unexpected("FFmpeg failed with exit code " +
                           std::to_string(run->exit.code_or_minus_one()) + ": " +
                           (err.empty() ? std::string("No error output available") : err));
  }
  std::error_code ec;
  if (fs::file_size(copy.path_, ec) == 0 || ec) {
    return std::unexpected("FFmpeg wrote no copy: " + path_text(copy.path_));
  }
  return copy;
}

UploadCopy::UploadCopy(UploadCopy&& other) noexcept : path_(std::exchange(other.path_, {})) {}

UploadCopy::~UploadCopy() {
  if (!path_.empty()) remove_quietly(path_);
}

}  // namespace quorvel::video

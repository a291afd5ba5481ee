#pragma once
// The copy of a screen recording that is uploaded: the same streams (copied, not encoded again)
// with the index at the front, so the stored file starts playing before it has fully arrived.
// The take itself is written in fragments so that it survives a crash; it stays as it is.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::video {

// "-i INPUT -map 0 -c copy -movflags +faststart -y OUTPUT", quiet but for errors.
std::vector<std::string> build_front_index_args(std::string_view input, std::string_view output);

// A front-indexed copy beside a take, "{stem}-upload.mp4" (or "-upload-2.mp4", ... when that
// name is taken: nothing is ever replaced), removed again when this is dropped.
class UploadCopy {
 public:
  // Makes the copy with `ffmpeg`, within the media time limit. Fails with why, leaving no file
  // behind.
  [[nodiscard]] static std::expected<UploadCopy, std::string> make(
      const std::filesystem::path& ffmpeg, const std::filesystem::path& take);

  UploadCopy(UploadCopy&& other) noexcept;
  UploadCopy& operator=(UploadCopy&&) = delete;
  UploadCopy(const UploadCopy&) = delete;
  UploadCopy& operator=(const UploadCopy&) = delete;
  ~UploadCopy();

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit UploadCopy(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace quorvel::video

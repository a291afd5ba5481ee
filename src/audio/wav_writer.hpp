#pragma once
// A 32-bit float WAVE_FORMAT_EXTENSIBLE writer with a 68-byte header. Samples go through an
// 8192-byte buffer; finalising flushes it and writes both length fields. While samples arrive,
// the buffer is flushed and both lengths are brought up to date about once a second, so a file
// whose process dies unannounced still reads as all but its last second. A file that reaches the
// 32-bit size limit is finalised and the samples go on in its next part (base/recording_parts).
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/files.hpp"

namespace quorvel::audio {

inline constexpr std::size_t kWavHeaderBytes = 68;
inline constexpr std::size_t kWavBufferBytes = 8192;
inline constexpr std::chrono::seconds kWavHeaderSyncInterval{1};

// The largest data length whose RIFF size (60 + data) still fits the 32-bit field, rounded
// down to whole frames.
std::uint64_t wav_data_limit(std::uint16_t channels);

// For tests: the size limit of the parts that WavWriter::create makes without a limit of its
// own, at most wav_data_limit; nothing restores the full limit.
void set_wav_part_limit(std::optional<std::uint64_t> data_bytes);

// The header of a file finalised with `data_bytes` of samples; without them, the header of a
// file still being written (both lengths 0).
std::array<std::uint8_t, kWavHeaderBytes> wav_header(std::uint16_t channels,
                                                     std::uint32_t sample_rate,
                                                     std::optional<std::uint32_t> data_bytes);

class WavWriter {
 public:
  // Creates the file (the recording's first part) and writes its header. An existing file is
  // never replaced: that fails with the system's text, and a link under the name with the link
  // refusal; so do the later parts, whose failure is the writer's write_error.
  [[nodiscard]] static std::expected<WavWriter, std::string> create(
      const std::filesystem::path& path, std::uint16_t channels, std::uint32_t sample_rate);
  // The same with a smaller limit per part (tests of the size limit).
  [[nodiscard]] static std::expected<WavWriter, std::string> create(
      const std::filesystem::path& path, std::uint16_t channels, std::uint32_t sample_rate,
      std::uint64_t data_limit);

  WavWriter(WavWriter&& other) noexcept;
  WavWriter& operator=(WavWriter&& other) noexcept;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter();  // finalises a writer that was not finalised

  // Appends interleaved samples. At the size limit the part is finalised and the samples go on
  // in the next one; a part always ends on a whole frame.
  void write(std::span<const float> samples);
  [[nodiscard]] std::expected<void, std::string> flush();
  // Flushes, writes both lengths and closes the part being written.
  [[nodiscard]] std::expected<void, std::string> finalize();

  // The samples of the part being written, in bytes.
  std::uint64_t data_bytes() const { return data_bytes_ + buffered_; }
  // How many parts have been made so far (1 until the first file is full).
  std::size_t parts() const { return parts_; }
  // The system's text of the first write that failed (the samples of that buffer are lost, and
  // later buffers are still tried; so is a next part that could not be made); nothing while
  // every write has landed.
  const std::optional<std::string>& write_error() const { return write_error_; }

 private:
  WavWriter() = default;
  // Writes both lengths for the samples on disk.
  [[nodiscard]] std::expected<void, std::string> write_lengths();
  // Creates `path` new and writes its header; it becomes the part being written.
  [[nodiscard]] std::expected<void, std::string> open_part(const std::filesystem::path& path);
  // Flushes, writes both lengths, cuts off what a failed write left past them, closes.
  [[nodiscard]] std::expected<void, std::string> close_part();
  // Closes the full part and opens the next; false (the error kept) when it cannot be made.
  bool next_part();

  platform::WriteFile file_{-1};  // closed once finalised, and while no next part could be made
  bool finalized_ = true;         // a writer moved from counts as finalised
  std::filesystem::path first_path_;
  std::filesystem::path path_;  // the part being written
  std::size_t parts_ = 1;
  std::uint16_t channels_ = 0;
  std::uint32_t sample_rate_ = 0;
  std::uint64_t limit_ = 0;
  std::uint64_t data_bytes_ = 0;  // on disk
  std::size_t buffered_ = 0;      // in buffer_
  std::optional<std::string> write_error_;
  std::chrono::steady_clock::time_point lengths_written_{};
  std::array<std::uint8_t, kWavBufferBytes> buffer_{};
};

}  // namespace quorvel::audio

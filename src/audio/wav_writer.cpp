/*
 * Writes 32-bit float samples to WAV files, going on in a numbered next part when one reaches its
 * size limit. Samples pass from write through a fixed buffer to flush, which puts them behind the
 * header at an offset derived from data_bytes_. The header first carries zero lengths, which are
 * filled in at intervals and again when a part closes. Write failures do not stop the writer: the
 * first is kept in write_error_ and later samples are still tried. A writer ends with finalize,
 * which the destructor calls if nobody else did.
 */
#include "audio/wav_writer.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <system_error>

#include "base/helpers.hpp"
#include "base/log.hpp"
#include "base/recording_parts.hpp"
#include "platform/files.hpp"

namespace quorvel::audio {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "audio::wav";
constexpr std::uint32_t kHeaderTail = kWavHeaderBytes - 8;  // RIFF size = 60 + data

// 0: the full limit.
std::atomic<std::uint64_t> part_limit_override{0};

// KSDATAFORMAT_SUBTYPE_IEEE_FLOAT, 00000003-0000-0010-8000-00AA00389B71, as stored.
constexpr std::array<std::uint8_t, 16> kFloatSubFormat = {
    0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// WAV fields are little-endian, and shifting gives that order on any machine: 0xFFFE is stored as
// FE FF.
void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// The largest data size whose RIFF length still fits 32 bits, rounded down to whole frames. For
// stereo, 4294967295 - 60 = 4294967235, which rounds down to 4294967232. Zero channels count as
// one to avoid dividing by zero.
std::uint64_t wav_data_limit(std::uint16_t channels) {
  const std::uint64_t frame = 4ull * std::max<std::uint16_t>(channels, 1);
  const std::uint64_t room = std::numeric_limits<std::uint32_t>::max() - kHeaderTail;
  return room / frame * frame;
}

void set_wav_part_limit(std::optional<std::uint64_t> data_bytes) {
  // Writers take the limit when they are created, so a change does not reach one that is already
  // open. Passing 0 has the same effect as passing nothing.
  part_limit_override = data_bytes.value_or(0);
}

std::array<std::uint8_t, kWavHeaderBytes> wav_header(std::uint16_t channels,
                                                     std::uint32_t sample_rate,
                                                     std::optional<std::uint32_t> data_bytes) {
  std::array<std::uint8_t, kWavHeaderBytes> h{};
  std::uint8_t* p = h.data();
  std::memcpy(p + 0, "RIFF", 4);
  // Without a data size both length fields are zero, which is how a part starts; write_lengths
  // fills them in later.
  put32(p + 4, data_bytes ? kHeaderTail + *data_bytes : 0);
  std::memcpy(p + 8, "WAVE", 4);
  std::memcpy(p + 12, "fmt ", 4);
  put32(p + 16, 40);
  // The extensible format tag, which is why the chunk is 40 bytes long and the real sample type is
  // given by the GUID at offset 44.
  put16(p + 20, 0xFFFE);
  put16(p + 22, channels);
  put32(p + 24, sample_rate);
  put32(p + 28, sample_rate * 4u * channels);
  put16(p + 32, static_cast<std::uint16_t>(4u * channels));
  put16(p + 34, 32);
  put16(p + 36, 22);
  put16(p + 38, 32);
  // One speaker bit per channel from the lowest up, 18 at most: 2 channels give 0x3, 6 give 0x3F,
  // and 20 give 0x3FFFF.
  const unsigned mask_bits = std::min<unsigned>(channels, 18);
  put32(p + 40, mask_bits == 0 ? 0 : (mask_bits >= 32 ? ~0u : (1u << mask_bits) - 1));
  std::memcpy(p + 44, kFloatSubFormat.data(), kFloatSubFormat.size());
  std::memcpy(p + 60, "data", 4);
  put32(p + 64, data_bytes.value_or(0));
  return h;
}

std::expected<WavWriter, std::string> WavWriter::create(const std::filesystem::path& path,
                                                        std::uint16_t channels,
                                                        std::uint32_t sample_rate) {
  const std::uint64_t limit = part_limit_override.load();
  return create(path, channels, sample_rate, limit == 0 ? wav_data_limit(channels) : limit);
}

std::expected<WavWriter, std::string> WavWriter::create(const std::filesystem::path& path,
                                                        std::uint16_t channels,
                                                        std::uint32_t sample_rate,
                                                        std::uint64_t data_limit) {
  WavWriter w;
  w.channels_ = channels;
  w.sample_rate_ = sample_rate;
  const std::uint64_t frame = 4ull * std::max<std::uint16_t>(channels, 1);
  // At least one frame per part, so that every part moves the recording on.
  w.limit_ = std::max(std::min(data_limit, wav_data_limit(channels)) / frame * frame, frame);
  if (auto opened = w.open_part(path); !opened) return std::unexpected(opened.error());
  // Cleared only once the first part is open; from here on the destructor closes the file.
  w.finalized_ = false;
  w.first_path_ = path;
  return w;
}

std::expected<void, std::string> WavWriter::open_part(const std::filesystem::path& path) {
  // A new file only: a recording that is already there is never truncated, and a link planted
  // under the name is never followed.
  auto file = platform::open_for_writing(path, platform::WriteMode::create_new);
  if (!file) return std::unexpected(file.error());
  // The header goes to disk at once, so a file cut short still names its format.
  const auto header = wav_header(channels_, sample_rate_, std::nullopt);
  // The half-made file is removed because create_new refuses an existing name, and next_part tries
  // the same name again on the next write.
  if (auto written = file->write_at(header, 0); !written) {
    (void)file->close();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return std::unexpected(written.error());
  }
  // The members change only after the header is on disk, so a failed open leaves the writer's
  // state as it was.
  file_ = std::move(*file);
  path_ = path;
  data_bytes_ = 0;
  lengths_written_ = std::chrono::steady_clock::now();
  return {};
}

WavWriter::WavWriter(WavWriter&& other) noexcept {
  *this = std::move(other);
}

WavWriter& WavWriter::operator=(WavWriter&& other) noexcept {
  if (this == &other) return *this;
  // The file held so far is completed before it is replaced; its result is dropped here.
  if (!finalized_) (void)finalize();
  file_ = std::move(other.file_);
  // Marks the source as finished, so its destructor does not close or patch the file that now
  // belongs to this writer.
  finalized_ = std::exchange(other.finalized_, true);
  first_path_ = std::move(other.first_path_);
  path_ = std::move(other.path_);
  parts_ = other.parts_;
  channels_ = other.channels_;
  sample_rate_ = other.sample_rate_;
  limit_ = other.limit_;
  data_bytes_ = other.data_bytes_;
  // Must come before the memcpy below, which copies only the filled bytes of the buffer.
  buffered_ = std::exchange(other.buffered_, 0);
  write_error_ = std::move(other.write_error_);
  lengths_written_ = other.lengths_written_;
  std::memcpy(buffer_.data(), other.buffer_.data(), buffered_);
  return *this;
}

// An error at this point reaches nobody; a caller that needs the result must call finalize itself.
WavWriter::~WavWriter() {
  if (!finalized_) (void)finalize();
}

void WavWriter::write(std::span<const float> samples) {
  if (finalized_ || samples.empty()) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(samples.data());
  std::size_t left = samples.size() * 4;
  while (left > 0) {
    // The limit is a multiple of the frame size, so a full part ends on a whole frame.
    if ((file_.closed() || data_bytes() >= limit_) && !next_part()) return;
    // Bounded by both the part and the buffer: with 100 bytes left in the part and 4096 free in
    // the buffer, 100 are taken, and the next round opens a new part.
    const std::size_t room = static_cast<std::size_t>(
        std::min<std::uint64_t>(limit_ - data_bytes(), buffer_.size() - buffered_));
    const std::size_t take = std::min(left, room);
    std::memcpy(buffer_.data() + buffered_, bytes, take);
    buffered_ += take;
    bytes += take;
    left -= take;
    // The result can be ignored because flush records the error and empties the buffer even on
    // failure, so the loop keeps moving.
    if (buffered_ == buffer_.size()) (void)flush();
  }
  const auto now = std::chrono::steady_clock::now();
  if (!file_.closed() && now - lengths_written_ >= kWavHeaderSyncInterval) {
    // The time is set before the attempt, so a failing disk is retried once per interval and not
    // on every call. Flushing comes first, so that the lengths never count bytes still in memory.
    lengths_written_ = now;
    if (flush()) (void)write_lengths();
  }
}

bool WavWriter::next_part() {
  if (!file_.closed()) (void)close_part();
  // Derived from the first path, so part suffixes do not pile up. parts_ grows only after a
  // successful open, so a retry uses the same number.
  const auto next = base::recording_part_path(first_path_, parts_ + 1);
  if (auto opened = open_part(next); !opened) {
    // These samples are lost; the next buffer tries again, as a full disk may have room by then.
    if (!write_error_) write_error_ = opened.error();
    return false;
  }
  ++parts_;
  logging::info(kTarget, "WAV file reached its size limit; the recording goes on in its next part",
                {{"path", base::path_text(next)}});
  return true;
}

std::expected<void, std::string> WavWriter::write_lengths() {
  // Only the two length fields are rewritten: 800 data bytes store 860 at offset 4 and 800 at
  // offset 64. The cast loses nothing because limit_ keeps a part within 32 bits.
  const auto header = wav_header(channels_, sample_rate_, static_cast<std::uint32_t>(data_bytes_));
  auto written = file_.write_at(std::span(header).subspan(4, 4), 4);
  if (written) written = file_.write_at(std::span(header).subspan(64, 4), 64);
  if (!written && !write_error_) write_error_ = written.error();
  return written;
}

std::expected<void, std::string> WavWriter::flush() {
  if (file_.closed() || buffered_ == 0) return {};
  // The offset comes from the bytes counted so far, not from a file position, so patching the
  // header in between does not disturb it.
  auto written = file_.write_at(std::span(buffer_).first(buffered_), kWavHeaderBytes + data_bytes_);
  if (written) {
    data_bytes_ += buffered_;
  } else if (!write_error_) {
    // These samples are dropped; the next buffer is written over whatever part reached the disk.
    write_error_ = written.error();
  }
  buffered_ = 0;
  return written;
}

// Every step runs even after an earlier one failed, so the file is still closed, and the first
// error is returned. Flushing must come first, since the lengths and the cut both rely on the
// final data_bytes_.
std::expected<void, std::string> WavWriter::close_part() {
  std::expected<void, std::string> result = flush();
  if (auto r = write_lengths(); !r && result) result = r;
  // A failed write may have left bytes past the counted data.
  if (auto cut = file_.truncate(kWavHeaderBytes + data_bytes_); !cut && result) result = cut;
  if (auto closed = file_.close(); !closed && result) result = closed;
  if (!result && !write_error_) write_error_ = result.error();
  return result;
}

std::expected<void, std::string> WavWriter::finalize() {
  if (finalized_) return {};
  // Set before the work, so closing is tried only once: a second call returns success even if the
  // first failed, and later writes are ignored.
  finalized_ = true;
  if (file_.closed()) return {};  // no next part could be made; write_error says why
  return close_part();
}

}  // namespace quorvel::audio

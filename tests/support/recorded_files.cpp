#include "support/recorded_files.hpp"

#include <fstream>
#include <iterator>

#include "audio/wav_writer.hpp"

namespace quorvel::test {

using audio::kWavHeaderBytes;

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uintmax_t size_of(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

double wav_seconds_on_disk(const std::filesystem::path& path) {
  std::vector<std::uint8_t> header(kWavHeaderBytes);
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header.data()), kWavHeaderBytes)) return 0;
  const std::uint32_t byte_rate = u32_at(header, 28);
  const std::uintmax_t size = size_of(path);
  if (byte_rate == 0 || size < kWavHeaderBytes) return 0;
  return static_cast<double>(size - kWavHeaderBytes) / byte_rate;
}

}  // namespace quorvel::test

#pragma once
// Reading recordings from tests, also while the recorder still writes them.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace quorvel::test {

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path);

// The little-endian 32-bit value at `at`.
std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t at);

// The file's size; 0 while it does not exist.
std::uintmax_t size_of(const std::filesystem::path& path);

// Seconds of sound a WAV file holds on disk so far: the bytes past its header over the byte
// rate the header states; 0 before the header is there. The recorder's writer keeps its last
// few kilobytes in memory until they fill a buffer.
double wav_seconds_on_disk(const std::filesystem::path& path);

}  // namespace quorvel::test

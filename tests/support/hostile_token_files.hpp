#pragma once
// Things planted under the token file's name that a start must neither wait on nor read in
// full: each case plants its thing and names the reason the start gives for refusing it.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>

namespace quorvel::test {

struct HostileTokenFile {
  const char* name;
  // Plants the thing at `token_file`; `scratch` is a folder of the test's for anything else.
  void (*plant)(const std::filesystem::path& token_file, const std::filesystem::path& scratch);
  // What follows the path in the refusal's reason.
  const char* reason;
};

inline void plant_fifo(const std::filesystem::path& token_file, const std::filesystem::path&) {
  ::mkfifo(token_file.c_str(), 0600);
}

inline void plant_sparse_gib(const std::filesystem::path& token_file,
                             const std::filesystem::path&) {
  std::ofstream(token_file, std::ios::binary).close();
  std::filesystem::resize_file(token_file, std::uintmax_t{1} << 30);
}

inline void plant_link_to_zero(const std::filesystem::path& token_file,
                               const std::filesystem::path&) {
  std::filesystem::create_symlink("/dev/zero", token_file);
}

// A link to a token file that would sign in: a link is not followed, whatever it names.
inline void plant_link_to_valid(const std::filesystem::path& token_file,
                                const std::filesystem::path& scratch) {
  const auto elsewhere = scratch / "elsewhere.json";
  std::ofstream(elsewhere, std::ios::binary) << R"({"access_token":"planted"})";
  std::filesystem::create_symlink(elsewhere, token_file);
}

inline void plant_folder(const std::filesystem::path& token_file, const std::filesystem::path&) {
  std::filesystem::create_directories(token_file);
}

inline constexpr HostileTokenFile kHostileTokenFiles[] = {
    {"Fifo", plant_fifo, " is not a regular file"},
    {"SparseGibibyte", plant_sparse_gib, " holds more than 1048576 bytes"},
    {"LinkToDevZero", plant_link_to_zero, " is a link; it is never read through"},
    {"LinkToAValidTokenFile", plant_link_to_valid, " is a link; it is never read through"},
    {"Folder", plant_folder, " is not a regular file"},
};

// Test names show the case, not its bytes.
inline void PrintTo(const HostileTokenFile& planted, std::ostream* out) {
  *out << planted.name;
}

// Removes whatever was planted at `token_file` (the name itself, never what a link names).
inline void remove_planted(const std::filesystem::path& token_file) {
  std::error_code ec;
  std::filesystem::remove_all(token_file, ec);
}

}  // namespace quorvel::test

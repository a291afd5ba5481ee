/*
 * Derives the names of a recording's continuation files from its first file and probes the disk
 * for them. Nothing is stored: the parts are whatever an unbroken count from 2 finds, so a missing
 * part 2 hides a part 3.
 */
#include "base/recording_parts.hpp"

#include <string>
#include <system_error>

namespace quorvel::base {
namespace {

constexpr std::string_view kPartExtension = ".wav";

// The comparison is exact, so "a.WAV" counts as a single part.
bool has_parts(const std::filesystem::path& first) {
  return first.extension().native() == kPartExtension;
}

}  // namespace

std::filesystem::path recording_part_path(const std::filesystem::path& first, std::size_t number) {
  if (number <= 1 || !has_parts(first)) return first;
  std::string name = first.stem().native();
  name += "_part";
  name += std::to_string(number);
  name += kPartExtension;
  return first.parent_path() / name;
}

std::vector<std::filesystem::path> recording_parts(const std::filesystem::path& first) {
  std::vector<std::filesystem::path> parts{first};
  if (!has_parts(first)) return parts;
  for (std::size_t number = 2;; ++number) {
    auto next = recording_part_path(first, number);
    std::error_code ec;
    // A link, a missing file or a failed lookup is not a regular file, and so ends the loop.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(next, ec))) break;
    parts.push_back(std::move(next));
  }
  return parts;
}

bool recording_name_taken(const std::filesystem::path& first) {
  std::error_code ec;
  // For a name without parts, the second lookup just repeats the first.
  return std::filesystem::exists(std::filesystem::symlink_status(first, ec)) ||
         std::filesystem::exists(
             std::filesystem::symlink_status(recording_part_path(first, 2), ec));
}

}  // namespace quorvel::base

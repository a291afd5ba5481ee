#pragma once
// A WAV file's 32-bit length fields bound it at 4 GiB of samples, about three hours of a
// meeting. A recording that goes on past that continues in further files beside its first,
// named by the first file's stem with "_part2", "_part3", ... before ".wav":
//   meeting_loopback.wav, meeting_loopback_part2.wav, meeting_loopback_part3.wav, ...
// Each part is a complete WAV file of the recording's one format; read in order, the parts hold
// the whole recording. Only ".wav" files have parts; any other file is its own single part.
#include <cstddef>
#include <filesystem>
#include <vector>

namespace quorvel::base {

// The path of part `number` of the recording whose first file is `first`; 1 is `first` itself.
std::filesystem::path recording_part_path(const std::filesystem::path& first, std::size_t number);

// The parts of the recording whose first file is `first`, in order: `first` (whatever is there),
// then each continuation that is a regular file (never a link), up to the first that is not.
std::vector<std::filesystem::path> recording_parts(const std::filesystem::path& first);

// True when `first` or its second part exists in any form (a link too): a new recording under
// that name would otherwise be read together with a continuation left by an earlier one.
bool recording_name_taken(const std::filesystem::path& first);

}  // namespace quorvel::base

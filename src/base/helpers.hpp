#pragma once
// Small rules the account and upload code shares: addresses, blank texts, file names and
// reading a local file for an upload without loading it into memory.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::base {

// The base address with every trailing "/" removed.
std::string strip_trailing_slashes(std::string_view base);

// Empty, or made only of white space in the Unicode sense.
bool is_blank(std::string_view text);

// Lower-cases every character whose lower case is plain ASCII (the ASCII capitals and the
// Kelvin sign). Enough to match the ASCII endings and words the services look for: no other
// character lower-cases into an ASCII letter sequence.
std::string lower_for_matching(std::string_view text);

// The last component of a path (its raw bytes), or nothing for "/", "..", "" and the like.
std::optional<std::string> last_component(std::string_view path);

// The path as text, characters that are not UTF-8 replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

// The name an upload is sent under: the last component when it is valid UTF-8, else
// "recording.wav".
std::string upload_file_name(std::string_view path);

// The system's text for an errno value, as "message (os error N)".
std::string os_error_text(int error_number);

}  // namespace quorvel::base

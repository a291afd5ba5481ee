#pragma once
// Character sets other than UTF-8, as the system converts them.
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::platform {

// `bytes`, written in `charset`, as UTF-8; each invalid or cut-off sequence becomes one U+FFFD
// and the conversion goes on after its first byte. Nothing when the system knows no such
// character set.
std::optional<std::string> convert_to_utf8(std::string_view bytes, const std::string& charset);

}  // namespace quorvel::platform

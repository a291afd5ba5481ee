#pragma once
// UTF-8 as the system reads it: one decoder behind validation, lossy conversion and the
// character-wise rules built on them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::base {

// The character whose UTF-8 form starts at `at`, moving `at` past it. An ill-formed sequence
// gives nothing and moves `at` past its longest well-formed beginning (at least one byte), so
// that each such run counts as one error.
std::optional<char32_t> next_utf8(std::string_view bytes, std::size_t& at);

bool is_valid_utf8(std::string_view bytes);

// The text with every ill-formed sequence replaced by one U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace quorvel::base

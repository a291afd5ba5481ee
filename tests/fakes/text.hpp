#pragma once
// Text rules the fake services share.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::test {

// ASCII capitals lower-cased; every other byte as it is.
std::string lower(std::string s);

// Every byte outside A-Z a-z 0-9 - _ . ~ as %XX.
std::string url_encode(std::string_view s);

// Lower-case hexadecimal digits of the bytes.
std::string hex(const unsigned char* bytes, std::size_t n);

}  // namespace quorvel::test

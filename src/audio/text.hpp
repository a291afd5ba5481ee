#pragma once
// Text helpers of the audio recording: Unicode lower-casing for device matching and file
// names, lossy UTF-8, and the console lines the recorder prints.
#include <string>
#include <string_view>

namespace quorvel::audio::text {

// Replaces every byte sequence that is not UTF-8 with U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// The full Unicode lower-case mapping of UTF-8 text (invalid bytes become U+FFFD first).
std::string to_lower(std::string_view text);

// One line to standard output / standard error, flushed at once.
void say(std::string_view line);
void say_error(std::string_view line);

// The current time as "SystemTime { intervals: N }", N counting 100 ns since 1601-01-01 UTC.
std::string system_time_text();

}  // namespace quorvel::audio::text

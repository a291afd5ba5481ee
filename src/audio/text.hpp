#pragma once
// Text helpers of the audio recording: Unicode lower-casing for device matching and file
// names, and the time stamp the recorder prints.
#include <string>
#include <string_view>

namespace quorvel::audio::text {

// The full Unicode lower-case mapping of UTF-8 text (each ill-formed run becomes U+FFFD first).
std::string to_lower(std::string_view text);

// The current time as "SystemTime { intervals: N }", N counting 100 ns since 1601-01-01 UTC.
std::string system_time_text();

}  // namespace quorvel::audio::text

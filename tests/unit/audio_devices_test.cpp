// Device listing and the detection of a likely system-audio device.
#include <gtest/gtest.h>

#include "audio/devices.hpp"
#include "audio/text.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::audio;
namespace {

// Builds devices through the real listing, so that each index is the place in `names`, with gaps
// where a name is unreadable. A failed listing gives an empty vector. The capture keeps the
// listing's output out of the test log and must end before detect() starts its own, as GoogleTest
// allows just one stdout capture at a time.
std::vector<AudioDevice> listed(std::vector<std::optional<std::string>> names) {
  testing::internal::CaptureStdout();
  auto devices = devices_from_names(names);
  (void)testing::internal::GetCapturedStdout();
  return devices ? *devices : std::vector<AudioDevice>{};
}

struct Detected {
  AudioDevice device;
  std::string printed;
};

Detected detect(const std::vector<AudioDevice>& devices,
                std::optional<std::string> preferred = {}) {
  testing::internal::CaptureStdout();
  // Detection runs in a statement of its own, so that all it prints is written before the capture
  // is read and closed.
  AudioDevice d = detect_system_audio(devices, preferred);
  return {d, testing::internal::GetCapturedStdout()};
}

// The unreadable name at place 1 is neither printed nor counted, yet "C" keeps index 2.
// Renumbering the readable names would make an index point at another device.
TEST(DeviceListing, UnreadableNamesKeepTheirIndex) {
  testing::internal::CaptureStdout();
  auto devices = devices_from_names({"A", std::nullopt, "C"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "  [0] A\n  [2] C\nNumber of input devices: 2\n");
  ASSERT_TRUE(devices);
  EXPECT_EQ(*devices, (std::vector<AudioDevice>{{"A", 0}, {"C", 2}}));
  // Comparing the dumped text also fixes the order of the keys, name before index.
  EXPECT_EQ(audio_device_json({"A", 2}).dump(), R"({"name":"A","index":2})");

  testing::internal::CaptureStdout();
  // With no readable name the count line is still printed, and the caller gets an error rather
  // than an empty list.
  auto none = devices_from_names({std::nullopt, std::nullopt});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Number of input devices: 0\n");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "No audio devices found");
}

// Each row fixes one step of the order or one matching rule. For the preference "mic", "Stereo
// Mix" doesn't contain it, "USB MIC" does once case is ignored, and the search stops there, so
// index 1 wins over "Mic 2" at index 2.
TEST(DeviceDetection, PicksByPreferenceThenSystemAudioThenFallbackThenFirst) {
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> names;
    // Without a value there is no preference at all, which is a different case from an empty name.
    std::optional<std::string> preferred;
    std::uint64_t index;
    const char* verdict;  // the line that names the choice
  };
  const std::vector<Case> cases = {
      {"system-audio keyword",
       {"Microphone (USB)", "Stereo Mix (Realtek Audio)"},
       {},
       1,
       "\u2713 Found system audio device: Stereo Mix (Realtek Audio) at index 1"},
      {"keyword inside a longer name, any case",
       {"Line 1", "CABLE Output (vb-audio virtual cable)"},
       {},
       1,
       "\u2713 Found system audio device: CABLE Output (vb-audio virtual cable) at index 1"},
      {"first device in list order wins over keyword order",
       {"PulseAudio Sound Server", "BlackHole 2ch"},
       {},
       0,
       "\u2713 Found system audio device: PulseAudio Sound Server at index 0"},
      {"fallback keyword",
       {"Line 1", "Headset Microphone"},
       {},
       1,
       "\u2713 Found fallback audio device: Headset Microphone at index 1"},
      {"nothing matches",
       {"Line 1"},
       {},
       0,
       "\u26A0\uFE0F  Warning: No system audio device found, using first available: Line 1 at "
       "index 0"},
      {"nothing matches, first readable device",
       {std::nullopt, "Line 1", "Line 2"},
       {},
       1,
       "\u26A0\uFE0F  Warning: No system audio device found, using first available: Line 1 at "
       "index 1"},
      {"preferred name, any case",
       {"Stereo Mix", "USB MIC", "Mic 2"},
       "mic",
       1,
       "\u2713 Using preferred audio device: USB MIC at index 1"},
      {"empty preferred name selects the first",
       {"Line 1", "Stereo Mix"},
       "",
       0,
       "\u2713 Using preferred audio device: Line 1 at index 0"},
      {"unmatched preferred name leaves it to the keywords",
       {"Line 1", "Stereo Mix"},
       "Focusrite",
       1,
       "\u2713 Found system audio device: Stereo Mix at index 1"},
      {"preferred name longer than every name",
       {"Mic", "Stereo Mix"},
       "Stereo Mix (Realtek Audio)",
       1,
       "\u2713 Found system audio device: Stereo Mix at index 1"},
      {"non-ASCII case",
       {"Line 1", "Mikrofon ÄÖÜ"},
       "äöü",
       1,
       "\u2713 Using preferred audio device: Mikrofon ÄÖÜ at index 1"},
  };
  for (const auto& c : cases) {
    // All rows fail at the same source lines, so the trace is what names the row in the output.
    SCOPED_TRACE(c.what);
    const auto devices = listed(c.names);
    const auto got = detect(devices, c.preferred);
    EXPECT_EQ(got.device.index, c.index);
    // The added line end makes the verdict match up to the end of its line, so "at index 1" can't
    // pass for "at index 10". A substring search is used because other lines may be printed before
    // and after it.
    EXPECT_NE(got.printed.find(std::string(c.verdict) + "\n"), std::string::npos) << got.printed;
  }
}

TEST(DeviceDetection, PrintsTheDevicesAfterItsBannerUnlessThePreferenceHits) {
  // The second device sits at place 1 of the vector but has index 3, so the expected text shows
  // that the device's own index is printed, not its place.
  const std::vector<AudioDevice> devices = {{"Line 1", 0}, {"Headset Microphone", 3}};
  EXPECT_EQ(detect(devices).printed,
            "=== AUDIO DEVICE DETECTION ===\n"
            "Available audio devices:\n"
            "  [0] Line 1\n"
            "  [3] Headset Microphone\n"
            "\u2713 Found fallback audio device: Headset Microphone at index 3\n");
  // A preference that hits leaves out the banner and the device list, so the verdict is the entire
  // output.
  EXPECT_EQ(detect(devices, "line").printed,
            "\u2713 Using preferred audio device: Line 1 at index 0\n");
  // When no keyword matches, the warning comes with two notes after it; the fallback match above
  // prints none.
  EXPECT_EQ(detect({{"Line 1", 0}}).printed,
            "=== AUDIO DEVICE DETECTION ===\n"
            "Available audio devices:\n"
            "  [0] Line 1\n"
            "\u26A0\uFE0F  Warning: No system audio device found, using first available: Line 1 at "
            "index 0\n"
            "Note: For system audio capture, install BlackHole or similar virtual audio driver\n"
            "Note: This device may not capture system audio - only microphone input\n");
}

TEST(UnicodeLowerCase, MapsBeyondAscii) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Lower-casing can change the length: "İ" becomes an i followed by the combining dot U+0307. "ß"
  // is already lower case and stays. The byte 0xFF is not valid UTF-8, so it turns into U+FFFD and
  // the text after it is still mapped. That input is split into two literals because "\xFFB" would
  // be read as one hex escape.
  for (const Case c : {Case{"WAV", "wav"}, Case{"ÄÖÜ É", "äöü é"}, Case{"ΣΤΕΡΕΟ", "στερεο"},
                       Case{"МИКРОФОН", "микрофон"}, Case{"İ", "i\u0307"}, Case{"ß", "ß"},
                       Case{"a\xFF"
                            "B",
                            "a\uFFFD"
                            "b"}}) {
    EXPECT_EQ(audio::text::to_lower(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace quorvel

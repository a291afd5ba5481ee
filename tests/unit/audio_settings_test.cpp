// The reader of the start command's `settings` argument and its texts.
#include <gtest/gtest.h>

#include "audio/settings.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::audio;
namespace {

// Each JSON text goes through the reader and the whole result is compared, so a case also pins the
// values given to fields the text leaves out. Both accepted shapes are covered: an object with
// named members and an array read by position.
TEST(RecordingSettingsReader, AcceptsTheFormsTheCallerMaySend) {
  struct Case {
    const char* json;
    RecordingSettings expected;
  };
  // An absent audio_gain reads as 3.0, while an absent or null mp3_bitrate stays empty. A
  // sample_rate of 0 and an unknown member such as "extra" are accepted. In an array the two mp3
  // places must be filled, if only with null, and just the sixth, the gain, may be left off: five
  // elements give 3.0 again.
  const std::vector<Case> cases = {
      {R"({"sample_rate":44100,"channels":2,"format":"wav"})", {44100, 2, "wav", {}, {}, 3.0f}},
      {R"({"sample_rate":0,"channels":2,"format":"wav","mp3_bitrate":null})",
       {0, 2, "wav", {}, {}, 3.0f}},
      {R"({"sample_rate":8000,"channels":1,"format":"mp3","mp3_bitrate":128,"mp3_quality":2,"audio_gain":1.5,"extra":[1]})",
       {8000, 1, "mp3", 128u, std::uint8_t{2}, 1.5f}},
      {R"({"sample_rate":1,"channels":1,"format":"x","audio_gain":2})", {1, 1, "x", {}, {}, 2.0f}},
      {R"([44100,2,"wav",null,null])", {44100, 2, "wav", {}, {}, 3.0f}},
      {R"([44100,2,"wav",320,5,0.25])", {44100, 2, "wav", 320u, std::uint8_t{5}, 0.25f}},
  };
  for (const auto& c : cases) {
    auto read = read_recording_settings(Json::parse(c.json));
    // A failed read has no settings to dereference below, so the test stops here and shows the
    // reader's text.
    ASSERT_TRUE(read) << c.json << ": " << read.error();
    EXPECT_EQ(*read, c.expected) << c.json;
  }
}

// The texts are compared whole, so any change of wording or of the order of checks in the reader
// fails here.
TEST(RecordingSettingsReader, RefusesWithTheReadersTexts) {
  struct Case {
    const char* json;
    const char* error;
  };
  // A number of the right kind but out of range is an "invalid value": 70000 is above the u16
  // maximum of 65535, and 300 above 255 for u8. A wrong kind, such as 44100.5 for an integer, is
  // an "invalid type". Null is refused for audio_gain, though the mp3 fields take it.
  const std::vector<Case> cases = {
      {"null", "invalid type: null, expected struct RecordingSettings"},
      {R"("wav")", R"(invalid type: string "wav", expected struct RecordingSettings)"},
      {"7", "invalid type: integer `7`, expected struct RecordingSettings"},
      {R"({"channels":2,"format":"wav"})", "missing field `sample_rate`"},
      {R"({"sample_rate":44100,"format":"wav"})", "missing field `channels`"},
      {R"({"sample_rate":44100,"channels":2})", "missing field `format`"},
      {R"({})", "missing field `sample_rate`"},
      {R"({"sample_rate":44100,"channels":2,"format":"wav","audio_gain":null})",
       "invalid type: null, expected f32"},
      {R"({"sample_rate":-1,"channels":2,"format":"wav"})",
       "invalid value: integer `-1`, expected u32"},
      {R"({"sample_rate":44100.5,"channels":2,"format":"wav"})",
       "invalid type: floating point `44100.5`, expected u32"},
      {R"({"sample_rate":44100,"channels":70000,"format":"wav"})",
       "invalid value: integer `70000`, expected u16"},
      {R"({"sample_rate":44100,"channels":2,"format":5})",
       "invalid type: integer `5`, expected a string"},
      {R"({"sample_rate":44100,"channels":2,"format":"wav","mp3_quality":300})",
       "invalid value: integer `300`, expected u8"},
      // Members are read in key order: audio_gain fails before a missing sample_rate is noticed.
      {R"({"audio_gain":"loud"})", R"(invalid type: string "loud", expected f32)"},
      {R"([44100,2])", "invalid length 2, expected struct RecordingSettings with 6 elements"},
      {R"([44100,2,"wav",null])",
       "invalid length 4, expected struct RecordingSettings with 6 elements"},
      {R"([])", "invalid length 0, expected struct RecordingSettings with 6 elements"},
      {R"([44100,2,"wav",null,null,3.0,1])", "invalid length 7, expected fewer elements in array"},
      {R"([44100,"2","wav",null,null])", R"(invalid type: string "2", expected u16)"},
  };
  for (const auto& c : cases) {
    auto read = read_recording_settings(Json::parse(c.json));
    ASSERT_FALSE(read) << c.json;
    EXPECT_EQ(read.error(), c.error) << c.json;
  }
}

}  // namespace
}  // namespace quorvel

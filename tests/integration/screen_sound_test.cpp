// The sound of the Linux screen capture through Debian's FFmpeg: the filter chain and the sound
// encoding its builder hands FFmpeg, run on files in place of the PulseAudio sources, so that
// what the encoder leaves can be measured against full scale.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/sound_check.hpp"
#include "unit/media_test_env.hpp"
#include "video/screen_capture_args.hpp"

namespace quorvel::test {
using namespace quorvel::video;
namespace {

namespace fs = std::filesystem;

// `count` arguments of `args` from the first `first` on; fewer when the list ends before.
std::vector<std::string> slice(const std::vector<std::string>& args, const std::string& first,
                               std::size_t count) {
  auto from = std::find(args.begin(), args.end(), first);
  return {from,
          from + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(count), args.end() - from)};
}

// A tone of `amplitude` (1 is full scale) in both channels, as PulseAudio hands a source over,
// that starts `onset` seconds in, at full strength at once, as a voice breaks in during a
// recording; 3 seconds in all.
void make_tone(const fs::path& path, int hz, float amplitude, float onset) {
  const std::string wave = "if(gte(t\\," + float_text(onset) + ")\\," + float_text(amplitude) +
                           "*sin(2*PI*" + std::to_string(hz) + "*t)\\,0)";
  ffmpeg_make({"-f", "lavfi", "-i", "aevalsrc=" + wave + "|" + wave + ":s=48000:d=3", "-c:a",
               "pcm_f32le", path.string()});
}

class ScreenSound : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = media_test_home() / unique_media_name("screen-sound");
    fs::create_directories(dir);
  }

  // The system sound and the microphone mixed as a capture with both mixes them, into an MP4
  // of the capture's sound encoding.
  fs::path capture_mix(const fs::path& system_sound, const fs::path& microphone) {
    const auto args = linux_capture_args(effective_settings({}), ":0",
                                         std::string(kDefaultMonitorSource), "mic", "unused");
    // "-filter_complex GRAPH" and "-c:a aac -b:a RATE -ac 2".
    const auto chain = slice(args, "-filter_complex", 2);
    const auto encoding = slice(args, "-c:a", 6);
    EXPECT_EQ(chain.size(), 2u);
    EXPECT_EQ(encoding.size(), 6u);
    if (chain.size() != 2) return {};
    // Input 0 stands where the screen grab is; the chain takes the sound of inputs 1 and 2.
    std::vector<std::string> run = {"-f", "lavfi",
                                    "-i", "color=size=32x32:rate=5:duration=3",
                                    "-i", system_sound.string(),
                                    "-i", microphone.string()};
    run.insert(run.end(), chain.begin(), chain.end());
    run.insert(run.end(), {"-map", "[mix]"});
    run.insert(run.end(), encoding.begin(), encoding.end());
    const fs::path out =
        dir / (system_sound.stem().string() + "+" + microphone.stem().string() + ".mp4");
    run.push_back(out.string());
    ffmpeg_make(run);
    return out;
  }

  fs::path dir;
};

// Two full-scale tones at once add up to twice full scale before the limiter; after it and the
// AAC encode no sample passes full scale.
TEST_F(ScreenSound, TwoLoudSourcesNeverPassFullScale) {
  make_tone(dir / "loud440.wav", 440, 0.99f, 0.5f);
  make_tone(dir / "loud880.wav", 880, 0.99f, 0.5f);
  const fs::path mixed = capture_mix(dir / "loud440.wav", dir / "loud880.wav");
  ASSERT_FALSE(mixed.empty());
  const auto peak = peak_amplitude(mixed);
  ASSERT_TRUE(peak.has_value()) << "nothing decodes from " << mixed;
  EXPECT_LE(*peak, 1.0);
  // Still loud: limited, not turned down.
  EXPECT_GT(*peak, 0.7);
  EXPECT_GT(tone_share(mixed, 440, 1, 1.5), 0.3);
  EXPECT_GT(tone_share(mixed, 880, 1, 1.5), 0.3);
}

// A quiet voice with nothing beside it keeps its level: the mix halves it, the volume doubles
// it back, and the limiter leaves it alone.
TEST_F(ScreenSound, AQuietSourceKeepsItsLevel) {
  make_tone(dir / "quiet.wav", 440, 0.1f, 0);
  ffmpeg_make({"-f", "lavfi", "-i", "anullsrc=r=48000:cl=stereo", "-t", "3", "-c:a", "pcm_f32le",
               (dir / "silence.wav").string()});
  const fs::path mixed = capture_mix(dir / "quiet.wav", dir / "silence.wav");
  ASSERT_FALSE(mixed.empty());
  EXPECT_NEAR(tone_level_db(mixed, 440, 1, 1.5), -20.0, 0.3);
}

}  // namespace
}  // namespace quorvel::test

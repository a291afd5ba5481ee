// The screen recorder's pure parts: its options reader, both FFmpeg argument lists, the device
// listings it reads, and the names of the file it writes.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "unit/media_test_env.hpp"
#include "video/recorder.hpp"
#include "video/screen_capture_args.hpp"
#include "video/screen_check.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::video;
namespace {

namespace fs = std::filesystem;
using video::VideoRecordingOptions;

// Gives the options or the reader's error text, so the tests can compare either one directly.
[[nodiscard]] std::expected<VideoRecordingOptions, std::string> read(const Json& j) {
  return ArgCodec<VideoRecordingOptions>::read(j);
}

TEST(ScreenOptions, ObjectAndEightElementArrayReadTheSameFields) {
  // An unknown key is skipped and a null counts as not given, which is why audio_bitrate ends as
  // the default "192k". The array has no keys, so each value is known by its position, and null
  // keeps the place of a field that is left out.
  auto object = read({{"fps", 15},
                      {"crf", 28},
                      {"audio_volume", 1.5},
                      {"other", "ignored"},
                      {"audio_bitrate", nullptr},
                      {"enable_audio_monitoring", false}});
  ASSERT_TRUE(object) << object.error();
  auto array = read(Json::array({nullptr, 2, 15, 28, 1.5, nullptr, nullptr, false}));
  ASSERT_TRUE(array) << array.error();
  for (const auto& o : {*object, *array}) {
    // The options hold only what the page sent; effective_settings fills the gaps with defaults.
    // Comparing after that step shows that both forms lead to the same recording.
    const auto s = video::effective_settings(o);
    EXPECT_EQ(s.fps, 15u);
    EXPECT_EQ(s.crf, 28u);
    EXPECT_EQ(video::float_text(s.audio_volume), "1.5");
    EXPECT_EQ(s.audio_bitrate, "192k");
    EXPECT_FALSE(s.enable_audio_monitoring);
  }
  // Outside the loop because only the array gives a device index.
  EXPECT_EQ(array->audio_device_index, 2u);
}

// The range cases sit just past the limits: -1 is below any u32, and 256 is one more than a u8
// holds. The texts are compared whole, down to the quotes around strings and the backticks around
// integers.
TEST(ScreenOptions, WrongShapesAndRangesAreRefusedWithTheReadersTexts) {
  struct Case {
    Json value;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"text", "invalid type: string \"text\", expected struct VideoRecordingOptions"},
      {Json::array({1, 2}),
       "invalid length 2, expected struct VideoRecordingOptions with 8 elements"},
      {{{"fps", -1}}, "invalid value: integer `-1`, expected u32"},
      {{{"crf", 256}}, "invalid value: integer `256`, expected u8"},
      {{{"audio_volume", "loud"}}, "invalid type: string \"loud\", expected f32"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    auto r = read(c.value);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.error);
  }
}

// Empty options give the defaults seen in the list: 30 frames per second, crf 23, 192k and volume
// 2. The order matters as much as the words, since FFmpeg applies options to the next input or
// output named after them; "-framerate" behind "-i desktop" would no longer set the grab rate.
TEST(ScreenArgs, WindowsFormWithDefaultsAndADevice) {
  const auto args = video::windows_capture_args(video::effective_settings({}),
                                                "Stereo Mix (Realtek Audio)", "C:\\out.mp4");
  const std::vector<std::string> expected = {"-y",
                                             "-f",
                                             "gdigrab",
                                             "-framerate",
                                             "30",
                                             "-i",
                                             "desktop",
                                             "-f",
                                             "dshow",
                                             "-i",
                                             "audio=Stereo Mix (Realtek Audio)",
                                             "-c:v",
                                             "libx264",
                                             "-preset",
                                             "veryfast",
                                             "-crf",
                                             "23",
                                             "-pix_fmt",
                                             "yuv420p",
                                             "-c:a",
                                             "aac",
                                             "-b:a",
                                             "192k",
                                             "-ac",
                                             "2",
                                             "-filter:a",
                                             "volume=2",
                                             "-movflags",
                                             "+faststart",
                                             "C:\\out.mp4"};
  EXPECT_EQ(args, expected);
  // Without a device every audio argument goes, not just the dshow input: the codec, bitrate,
  // channel count and volume filter would have no stream to work on.
  const auto silent = video::windows_capture_args(video::effective_settings({}), std::nullopt, "o");
  EXPECT_EQ(silent,
            (std::vector<std::string>{"-y", "-f", "gdigrab", "-framerate", "30", "-i", "desktop",
                                      "-c:v", "libx264", "-preset", "veryfast", "-crf", "23",
                                      "-pix_fmt", "yuv420p", "-movflags", "+faststart", "o"}));
}

// The options set here reach the list as "-framerate 15" and "volume=0.75". Unlike the Windows
// form, this one puts a limiter behind the volume and writes a fragmented file. "-frag_duration"
// is in microseconds, so 1000000 is one second, and "empty_moov" puts the header first, so a
// recording that is cut off can still be played up to its last whole fragment.
TEST(ScreenArgs, LinuxFormGrabsTheDisplayWithAPulseSource) {
  VideoRecordingOptions o;
  o.fps = 15;
  o.audio_volume = 0.75f;
  const auto args = video::linux_capture_args(video::effective_settings(o), ":7",
                                              std::string(video::kDefaultMonitorSource),
                                              std::nullopt, "file:/home/u/a.mp4");
  // clang-format off
  const std::vector<std::string> expected = {
      "-y", "-f", "x11grab", "-thread_queue_size", "1024", "-framerate", "15", "-i", ":7",
      "-f", "pulse", "-thread_queue_size", "1024", "-i", "@DEFAULT_MONITOR@", "-c:v", "libx264",
      "-preset", "veryfast", "-crf", "23", "-pix_fmt", "yuv420p", "-tune", "zerolatency",
      "-force_key_frames", "expr:gte(t,n_forced*2)", "-c:a", "aac", "-b:a", "192k",
      "-ac", "2", "-filter:a", "volume=0.75,alimiter=limit=-1dB:level=disabled",
      "-flush_packets", "1",
      "-frag_duration", "1000000", "-movflags", "+frag_keyframe+empty_moov+default_base_moof",
      "file:/home/u/a.mp4"};
  // clang-format on
  EXPECT_EQ(args, expected);
}

// Inputs are numbered in the order they are listed: 0 is the display, 1 the system sound, 2 the
// microphone. The mixed sound exists only under the label [mix], so both streams have to be mapped
// by hand. Volume and limiter move into the graph, after amix, and act on both sources together;
// "-filter:a" is gone, since FFmpeg does not take it for a stream that comes from a complex graph.
TEST(ScreenArgs, LinuxFormMixesTheMicrophoneIntoTheSystemSound) {
  const auto settings = video::effective_settings({});
  const auto args = video::linux_capture_args(
      settings, ":7", std::string(video::kDefaultMonitorSource), "ci_mic", "file:/o.mp4");
  // clang-format off
  const std::vector<std::string> expected = {
      "-y", "-f", "x11grab", "-thread_queue_size", "1024", "-framerate", "30", "-i", ":7",
      "-f", "pulse", "-thread_queue_size", "1024", "-i", "@DEFAULT_MONITOR@",
      "-f", "pulse", "-thread_queue_size", "1024", "-i", "ci_mic",
      "-filter_complex",
      "[1:a][2:a]amix=inputs=2:duration=longest,volume=2,alimiter=limit=-1dB:level=disabled[mix]",
      "-map", "0:v", "-map", "[mix]", "-c:v", "libx264", "-preset", "veryfast", "-crf", "23",
      "-pix_fmt", "yuv420p", "-tune", "zerolatency", "-force_key_frames", "expr:gte(t,n_forced*2)",
      "-c:a", "aac", "-b:a", "192k", "-ac", "2", "-flush_packets", "1",
      "-frag_duration", "1000000", "-movflags", "+frag_keyframe+empty_moov+default_base_moof",
      "file:/o.mp4"};
  // clang-format on
  EXPECT_EQ(args, expected);
  // Without the system sound there is nothing to mix into: video only, in fragments all the same.
  const auto silent = video::linux_capture_args(settings, ":7", std::nullopt, "ci_mic", "o");
  // A microphone is passed in, but no pulse input at all may appear.
  EXPECT_EQ(std::count(silent.begin(), silent.end(), "pulse"), 0);
  // The last eleven arguments run from "-tune" to the output name. The key frame expression is
  // followed directly by "-flush_packets", which shows that no audio codec options stand between
  // them.
  EXPECT_EQ(std::vector<std::string>(silent.end() - 11, silent.end()),
            (std::vector<std::string>{"-tune", "zerolatency", "-force_key_frames",
                                      "expr:gte(t,n_forced*2)", "-flush_packets", "1",
                                      "-frag_duration", "1000000", "-movflags",
                                      "+frag_keyframe+empty_moov+default_base_moof", "o"}));
}

TEST(ScreenListings, PulseSourcesAndDirectShowDevices) {
  // A source's name is the first word of its line, after the "*" that marks the default. The
  // heading line yields no name, so a listing with nothing else gives an empty list.
  EXPECT_EQ(video::pulse_source_names("Auto-detected sources for pulse:\n"
                                      "  ci_out.monitor [Monitor of Null Output] (none)\n"
                                      "* ci_mic [Sine source at 880 Hz] (none)\n"),
            (std::vector<std::string>{"ci_out.monitor", "ci_mic"}));
  EXPECT_TRUE(video::pulse_source_names("Auto-detected sources for pulse:\n").empty());
  // The microphone is the default source, unless that is a monitor.
  const std::pair<std::string, std::optional<std::string>> defaults[] = {
      {"  ci_out.monitor [Monitor of Null Output] (none)\n* ci_mic [Sine] (none)\n", "ci_mic"},
      {"* ci_out.monitor [Monitor of Null Output] (none)\n  ci_mic [Sine] (none)\n", std::nullopt},
      {"  ci_out.monitor [Monitor] (none)\n  ci_mic [Sine] (none)\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [listing, mic] : defaults) {
    // Only the line with the star counts. In the second listing the star is on a monitor, and in
    // the third there is none; both give nothing, although ci_mic is listed each time.
    EXPECT_EQ(video::pulse_default_microphone(listing), mic) << listing;
  }

  const std::string listing =
      "[dshow @ 1] DirectShow video devices\n"
      "[dshow @ 1]  \"HD Camera\"\n"
      "[dshow @ 1] DirectShow audio devices\n"
      "[dshow @ 1]  \"Microphone (Realtek Audio)\"\n"
      "[dshow @ 1]     Alternative name \"@device_cm_{33D9A762}\"\n"
      "[dshow @ 1]  \"Stereo Mix (Realtek Audio)\"\n";
  const auto names = video::dshow_device_names(listing);
  // Every quoted text is taken: the camera, the microphone, its alternative name and Stereo Mix.
  // Video devices are not filtered out here, so the choice below has to cope with them.
  EXPECT_EQ(names.size(), 4u);
  struct Case {
    std::vector<std::string> names;
    std::optional<std::string> chosen;
  };
  const std::vector<Case> cases = {
      {names, "Stereo Mix (Realtek Audio)"},
      {{"HD Camera", "Microphone (Realtek Audio)"}, "Microphone (Realtek Audio)"},
      {{"HD Camera"}, "HD Camera"},
      {{}, std::nullopt},
  };
  // Stereo Mix, which carries the computer's own sound, wins even when it stands last. Next comes
  // a microphone, ahead of a camera listed before it. With neither of them the one name there is
  // taken, and an empty list gives nothing.
  for (const auto& c : cases) EXPECT_EQ(video::choose_dshow_device(c.names), c.chosen);
}

TEST(ScreenListings, ThePickedMicrophoneIsTheSourceAtItsIndexUnlessThatIsNoMicrophone) {
  // The host's listing as the page numbers it; a device without a readable name keeps its place.
  const std::vector<platform::InputDevice> inputs = {
      {"ci_out.monitor", "Monitor of Null Output"},
      {"ci_mic", "Sine source at 880 Hz"},
      {"usb_headset", std::nullopt},
  };
  struct Case {
    // Counts from zero through the whole listing, monitors included, so ci_mic behind one monitor
    // is 1. Leaving monitors out of the count would shift each later device and record from the
    // wrong one.
    std::uint32_t index;
    std::expected<std::string, std::string> picked;
  };
  const std::vector<Case> cases = {
      {1, "ci_mic"},
      {2, "usb_headset"},
      {0,
       std::unexpected("Monitor of Null Output plays the computer's sound; it is no microphone")},
      // Unplugged since the page listed it.
      {3, std::unexpected("no input device at index 3 (3 listed)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // Compares the name or the error text, whichever the case holds. Index 3 is one past the end
    // of three devices, and index 0 is in range but names a monitor, so the two refusals differ.
    EXPECT_EQ(video::picked_microphone(inputs, c.index), c.picked);
  }
  // With nothing listed even index 0 is out of range.
  EXPECT_FALSE(video::picked_microphone({}, 0));
}

// The extension is matched without regard to case, and a path that already has it keeps its
// spelling. Otherwise only the part after the last dot is replaced, so "a.b.webm" becomes
// "a.b.mp4", and a name without an extension gets one.
TEST(ScreenFiles, ExtensionIsMadeMp4) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"/h/a.MP4", "/h/a.MP4"},
                                                                  {"/h/a.mkv", "/h/a.mp4"},
                                                                  {"/h/a", "/h/a.mp4"},
                                                                  {"/h/a.b.webm", "/h/a.b.mp4"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(video::with_mp4_extension(in).string(), out);
}

TEST(ScreenFiles, AnExistingFileIsNeverReplaced) {
  const fs::path dir = media_test_home() / unique_media_name("reserve");
  fs::create_directories(dir);
  // take.mp4 is an ordinary file and take-2.mp4 a link whose target does not exist. A test for
  // existence that follows links would call the second name free.
  write_file(dir / "take.mp4", "older recording");
  fs::create_symlink(dir / "elsewhere.mp4", dir / "take-2.mp4");

  auto first = video::reserve_recording_file(dir / "take.mp4");
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(*first, dir / "take-3.mp4");  // a dangling link is not followed or reused either
  // The same request again gives the next number, although the test wrote nothing to take-3.mp4 in
  // between. The first call has therefore claimed the name itself, and two recordings that start
  // close together do not get the same file.
  auto second = video::reserve_recording_file(dir / "take.mp4");
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(*second, dir / "take-4.mp4");
  EXPECT_EQ(read_file(dir / "take.mp4"), "older recording");
  // The link's target must not have appeared, as it would if take-2.mp4 had been opened for
  // writing through the link.
  EXPECT_FALSE(fs::exists(dir / "elsewhere.mp4"));
}

// The path style is an argument, so both forms are tested on either system. The lists are compared
// in order, from the most specific folder to the program's own, and as exact text: one Windows
// candidate has a forward slash before "ffmpeg".
TEST(ScreenFfmpegLookup, CandidatesOfBothForms) {
  EXPECT_EQ(video::recorder_ffmpeg_candidates(video::PathStyle::posix, "/opt/q"),
            (std::vector<std::string>{"/opt/q/binaries/linux/ffmpeg", "/opt/q/binaries/ffmpeg",
                                      "/opt/q/ffmpeg"}));
  EXPECT_EQ(video::recorder_ffmpeg_candidates(video::PathStyle::windows, "C:\\Q"),
            (std::vector<std::string>{"C:\\Q\\binaries\\ffmpeg", "C:\\Q\\binaries\\ffmpeg.exe",
                                      "C:\\Q\\binaries\\windows\\ffmpeg.exe",
                                      "C:\\Q\\binaries/ffmpeg", "C:\\Q\\ffmpeg"}));
}

}  // namespace
}  // namespace quorvel::test

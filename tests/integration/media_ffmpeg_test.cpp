// Combine, mix and the chunked save against Debian's real FFmpeg, and a fake FFmpeg script for
// the failure texts and the hangs that a working FFmpeg never produces.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "audio/wav_writer.hpp"
#include "platform/process.hpp"
#include "support/recorded_files.hpp"
#include "unit/media_test_env.hpp"
#include "video/media_locations.hpp"
#include "video/media_recorder.hpp"
#include "video/media_remux.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::video;
namespace {

namespace fs = std::filesystem;

// A WebM of the given length with VP8 video and Opus sound, from FFmpeg's test sources.
void make_webm(const fs::path& path, double seconds, bool with_sound = true) {
  // The same string sets the length of both sources, so picture and sound end together.
  // `std::to_string` writes six decimals: 2 becomes "2.000000".
  const std::string d = std::to_string(seconds);
  std::vector<std::string> args = {"-f", "lavfi", "-i",
                                   "testsrc=size=320x240:rate=30:duration=" + d};
  // FFmpeg applies options to the next file named, so this second input has to be listed before
  // the encoder options, which belong to the output.
  if (with_sound) {
    args.insert(args.end(),
                {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + d});
  }
  // The realtime deadline and `-cpu-used 8` trade picture quality for speed; the tests need a
  // valid VP8 stream, not a good-looking one.
  args.insert(args.end(),
              {"-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8", "-b:v", "400k"});
  if (with_sound) args.insert(args.end(), {"-c:a", "libopus"});
  // The output path comes last, after the options that apply to it.
  args.push_back(path.string());
  ffmpeg_make(args);
}

// A take as the core's screen recorder writes it: H.264 in yuv420p and AAC, in fragments.
void make_core_take(const fs::path& path, double seconds) {
  const std::string d = std::to_string(seconds);
  // `testsrc` delivers RGB, so without `-pix_fmt yuv420p` x264 would pick a 4:4:4 format. The
  // fragment duration is in microseconds: 1000000 cuts a fragment after about 1 s. `empty_moov`
  // puts a header without samples in front, and the packets follow in the fragments.
  ffmpeg_make({"-f",
               "lavfi",
               "-i",
               "testsrc=size=320x240:rate=30:duration=" + d,
               "-f",
               "lavfi",
               "-i",
               "sine=frequency=440:sample_rate=48000:duration=" + d,
               "-c:v",
               "libx264",
               "-preset",
               "veryfast",
               "-pix_fmt",
               "yuv420p",
               "-c:a",
               "aac",
               "-frag_duration",
               "1000000",
               "-movflags",
               "+frag_keyframe+empty_moov+default_base_moof",
               path.string()});
}

// The MD5 of each packet of the file's first stream of `kind` ("v" or "a"), in order.
std::vector<std::string> packet_hashes(const fs::path& path, const std::string& kind) {
  // The hash covers the encoded payload and not the timestamps, so a stream that was copied into
  // another container gives the same list, while one that was encoded again gives a different one.
  auto run = platform::run_process(
      {"/usr/bin/ffprobe",
       {"-v", "error", "-select_streams", kind + ":0", "-show_data_hash", "MD5", "-show_entries",
        "packet=data_hash", "-of", "csv=p=0", path.string()}});
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
  // return. The test goes on with an empty list if ffprobe could not be run.
  EXPECT_TRUE(run && run->exit.success()) << path;
  std::vector<std::string> hashes;
  if (!run) return hashes;
  std::string_view rest = run->out;
  while (!rest.empty()) {
    // `find` gives `npos` for a last line without a newline, and the minimum turns that into the
    // end of the text. Empty lines are skipped, so "a\n\nb" gives the two entries "a" and "b".
    const auto end = std::min(rest.find('\n'), rest.size());
    if (end > 0) hashes.emplace_back(rest.substr(0, end));
    // Steps over the newline too. The clamp matters for a last line without one: there `end + 1`
    // is one past the size, and removing more than the view holds is undefined.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return hashes;
}

// The sine source is mono; `-ac` spreads it over the wanted channels. The tests vary rate and
// channels so that the two inputs of a combine or a mix do not match.
void make_wav(const fs::path& path, double seconds, int rate, int channels) {
  ffmpeg_make({"-f", "lavfi", "-i",
               "sine=frequency=660:sample_rate=" + std::to_string(rate) +
                   ":duration=" + std::to_string(seconds),
               "-ac", std::to_string(channels), path.string()});
}

// Inputs go into a work folder made for each test, while the combine and save commands write to
// the recordings folder. Names there come from `unique_media_name`, so that one test's output does
// not take the name another expects.
class MediaFfmpeg : public ::testing::Test {
 protected:
  void SetUp() override {
    app = make_media_app();
    folder = media_recordings_folder();
    work = media_test_home() / unique_media_name("work");
    fs::create_directories(work);
  }
  std::shared_ptr<TestApp> app;
  fs::path folder;
  fs::path work;
};

// Cuts a real WebM into random batches, sends them through init, append and finalize in that
// order, and compares the saved file with the source.
TEST_F(MediaFfmpeg, ChunkedSaveGivesBackTheSameBytes) {
  const fs::path source = work / "source.webm";
  make_webm(source, 2);
  const std::string bytes = read_file(source);
  // A chunk holds at most 9000 bytes, so a source above 10000 needs at least two and the test
  // cannot pass on a single append.
  ASSERT_GT(bytes.size(), 10000u);

  const std::string name = unique_media_name("chunked");
  ASSERT_TRUE(call_command(app, "init_video_recording_save", {{"filename", name}}).ok);
  // The seed is fixed so that a failing split can be run again with the same library.
  std::mt19937 random(20240615);
  std::size_t at = 0;
  std::uint32_t batch = 0;
  while (at < bytes.size()) {
    Json chunks = Json::array();
    // Zero is a wanted outcome: an empty batch still uses up a batch index, and so does a batch
    // whose chunks are all empty. The loop ends because the other draws move `at` forward.
    const int count = std::uniform_int_distribution<int>(0, 10)(random);
    for (int i = 0; i < count && at < bytes.size(); ++i) {
      std::size_t size = std::uniform_int_distribution<std::size_t>(0, 9000)(random);
      // Trims the last chunk to what is left. With 10000 bytes and `at` at 9500, a draw of 3000
      // becomes 500.
      size = std::min(size, bytes.size() - at);
      Json chunk = Json::array();
      // Each byte travels as a JSON number. The cast to unsigned keeps it within 0 to 255; where
      // `char` is signed, the byte 0xDF would otherwise go out as -33 instead of 223.
      for (std::size_t k = 0; k < size; ++k)
        chunk.push_back(static_cast<std::uint8_t>(bytes[at + k]));
      chunks.push_back(std::move(chunk));
      at += size;
    }
    // The growing total the page sends while it still records.
    auto answer = call_command(app, "append_video_chunks",
                               {{"filename", name},
                                {"chunks", chunks},
                                {"batchIndex", batch},
                                {"totalBatches", batch + 1}});
    ASSERT_TRUE(answer.ok) << answer.error;
    ++batch;
  }
  auto done = call_command(app, "finalize_video_recording_save", {{"filename", name}});
  ASSERT_TRUE(done.ok) << done.error;
  EXPECT_EQ(done.json(), (folder / (name + ".webm")).string());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files in full when they
  // differ.
  EXPECT_TRUE(read_file(folder / (name + ".webm")) == bytes) << "the saved file differs";
}

TEST_F(MediaFfmpeg, CombineGivesAnH264AacMp4OfTheVideosLength) {
  const fs::path video = work / "screen.webm";
  const fs::path audio = work / "sound.wav";
  // The video is made without sound, so the AAC stream checked below can only come from the WAV.
  make_webm(video, 2, false);
  make_wav(audio, 2, 44100, 2);
  const std::string name = unique_media_name("combined");
  auto answer = call_command(
      app, "combine_audio_video",
      {{"videoPath", video.string()}, {"audioPath", audio.string()}, {"outputFilename", name}});
  ASSERT_TRUE(answer.ok) << answer.error;
  const fs::path output = folder / (name + ".mp4");
  EXPECT_EQ(answer.json(), output.string());
  const Probe p = probe(output);
  EXPECT_EQ(p.codecs, (std::vector<std::string>{"h264", "aac"}));
  // The tolerance leaves room for whole frames: a picture lasts 1/30 s, and an AAC frame of 1024
  // samples at 44100 Hz about 0.023 s.
  EXPECT_NEAR(p.duration, 2.0, 0.15);
  // Inputs are never touched by the combine itself.
  EXPECT_TRUE(fs::exists(video));
  EXPECT_TRUE(fs::exists(audio));
}

// The core's take keeps its very packets (and its length); what is not H.264 or AAC is encoded.
TEST_F(MediaFfmpeg, TheCombineCopiesH264AndAacAndEncodesTheRest) {
  const fs::path take = work / "take.mp4";
  const fs::path webm = work / "page.webm";
  const fs::path wav = work / "sound.wav";
  make_core_take(take, 4);
  make_webm(webm, 4);
  make_wav(wav, 4, 44100, 2);
  // `same_picture` and `same_sound` say whether the output must hold the source's own packets.
  // Both streams are judged on their own, so the second case expects a copied picture next to
  // encoded sound.
  struct Case {
    std::string what;
    fs::path video, audio;
    bool same_picture, same_sound;
  };
  const std::vector<Case> cases = {
      {"the core's take", take, take, true, true},
      {"the take's picture with a WAV", take, wav, true, false},
      {"the page's VP8 and Opus", webm, webm, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = unique_media_name("copy");
    auto answer = call_command(app, "combine_audio_video",
                               {{"videoPath", c.video.string()},
                                {"audioPath", c.audio.string()},
                                {"outputFilename", name}});
    ASSERT_TRUE(answer.ok) << answer.error;
    const fs::path output = answer.json().get<std::string>();
    const Probe p = probe(output);
    EXPECT_EQ(p.codecs, (std::vector<std::string>{"h264", "aac"}));
    // Measured against the probed source and not against the nominal 4 s, since container and
    // codec padding may move the source's own length a little.
    EXPECT_NEAR(p.duration, probe(c.video).duration, 0.1);

    const auto picture = packet_hashes(output, "v");
    // The whole lists are compared, so one lost, added or reordered picture packet already counts
    // as not copied.
    EXPECT_EQ(picture == packet_hashes(c.video, "v"), c.same_picture);
    // The sound ends with the picture: a copy is the source's packets up to there.
    const auto sound = packet_hashes(output, "a");
    const auto source_sound = packet_hashes(c.audio, "a");
    // The size check comes first because `std::equal` with three iterators would read past a
    // shorter source list. An empty output is ruled out on its own, since an empty list is a
    // prefix of anything and would pass as a copy.
    const bool sound_copied = !sound.empty() && sound.size() <= source_sound.size() &&
                              std::equal(sound.begin(), sound.end(), source_sound.begin());
    EXPECT_EQ(sound_copied, c.same_sound);
    if (c.same_sound) {
      // Bounds how much sound a copy may lose at the end. At 48000 Hz an AAC packet of 1024
      // samples lasts about 21 ms, so five of them are about 0.11 s.
      EXPECT_LE(source_sound.size() - sound.size(), 5u);
    }
  }
}

// One file serves as both inputs and lies in the recordings folder, where its name differs from
// the output's just by the extension. The combine has to write the MP4 beside it and leave the
// WebM in place.
TEST_F(MediaFfmpeg, SameWebmAsVideoAndSoundBecomesTheNamedMp4) {
  const std::string stem = unique_media_name("page");
  const fs::path webm = folder / (stem + ".webm");
  make_webm(webm, 2);
  auto answer = call_command(app, "combine_audio_video",
                             {{"videoPath", webm.string()},
                              {"audioPath", webm.string()},
                              {"outputFilename", stem + ".mp4"}});
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.json(), (folder / (stem + ".mp4")).string());
  EXPECT_EQ(probe(folder / (stem + ".mp4")).codecs, (std::vector<std::string>{"h264", "aac"}));
  EXPECT_TRUE(fs::exists(webm));
}

TEST_F(MediaFfmpeg, InputsThatLookLikeOptionsOrProtocolsAreReadAsFiles) {
  // Made under a normal name first, because FFmpeg picks the container from the extension and "-i"
  // has none.
  make_webm(work / "dash.webm", 1);
  fs::rename(work / "dash.webm", work / "-i");
  fs::create_directories(work / "file:x");
  make_wav(work / "file:x" / "a.wav", 1, 48000, 1);
  auto answer = call_command(app, "combine_audio_video",
                             {{"videoPath", (work / "-i").string()},
                              {"audioPath", (work / "file:x/a.wav").string()},
                              {"outputFilename", unique_media_name("odd")}});
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(probe(answer.json().get<std::string>()).codecs,
            (std::vector<std::string>{"h264", "aac"}));

  // A relative path means nothing to the page: the path rule refuses it before FFmpeg sees it.
  const fs::path previous = fs::current_path();
  // With `work` as the working directory both relative names do lead to existing files, so the
  // refusal comes from the path rule and not from a missing input. The directory belongs to the
  // whole process, so it is put back before the check.
  fs::current_path(work);
  auto relative = call_command(app, "combine_audio_video",
                               {{"videoPath", "-i"},
                                {"audioPath", "file:x/a.wav"},
                                {"outputFilename", unique_media_name("odd")}});
  fs::current_path(previous);
  // Both paths are relative; the error names the video's.
  EXPECT_EQ(relative.error, "forbidden path: -i");
}

// A combine never replaces a file of the recordings folder: a taken name, a link included, gets
// the next free "-N" before the extension, and what was there stays as it was.
TEST_F(MediaFfmpeg, CombineNeverReplacesWhatHoldsItsName) {
  const fs::path video = work / "screen.webm";
  make_webm(video, 1);
  const fs::path victim = work / "victim.txt";
  write_file(victim, "keep me");
  struct Case {
    std::string what;
    std::vector<std::string> taken;  // suffixes of the stem already in the folder
    bool link = false;               // the first taken name is a link to `victim`
    std::string requested;           // suffix of the stem the caller asks for
    std::string expected;            // suffix of the stem the combine writes
  };
  // `taken` is filled in order, and the number counts up past every name already there: with
  // ".mp4" and "-2.mp4" in place the result is "-3.mp4". A request without extension gets ".mp4"
  // before the search for a free name, and ".MP4" keeps its capitals.
  const std::vector<Case> cases = {
      {"a free name", {}, false, ".mp4", ".mp4"},
      {"an earlier recording", {".mp4"}, false, ".mp4", "-2.mp4"},
      {"two earlier ones", {".mp4", "-2.mp4"}, false, ".mp4", "-3.mp4"},
      {"a name without extension", {".mp4"}, false, "", "-2.mp4"},
      {"an extension in capitals", {".MP4"}, false, ".MP4", "-2.MP4"},
      {"a link at the name", {".mp4"}, true, ".mp4", "-2.mp4"},
  };
  for (const auto& c : cases) {
    // Each case has a stem of its own, so files left by an earlier case cannot shift the number
    // this one expects.
    const std::string stem = unique_media_name("meeting");
    for (std::size_t i = 0; i < c.taken.size(); ++i) {
      const fs::path path = folder / (stem + c.taken[i]);
      if (c.link && i == 0) {
        fs::create_symlink(victim, path);
      } else {
        // The index in the text makes the earlier files differ, so the check after the combine
        // would also notice two of them being swapped.
        write_file(path, "earlier take " + std::to_string(i));
      }
    }
    auto answer = call_command(app, "combine_audio_video",
                               {{"videoPath", video.string()},
                                {"audioPath", video.string()},
                                {"outputFilename", stem + c.requested}});
    ASSERT_TRUE(answer.ok) << c.what << ": " << answer.error;
    EXPECT_EQ(answer.json(), (folder / (stem + c.expected)).string()) << c.what;
    EXPECT_EQ(probe(folder / (stem + c.expected)).codecs, (std::vector<std::string>{"h264", "aac"}))
        << c.what;
    for (std::size_t i = 0; i < c.taken.size(); ++i) {
      const fs::path path = folder / (stem + c.taken[i]);
      if (c.link && i == 0) {
        // `is_symlink` looks at the link itself and does not follow it. Had the output been
        // renamed over the name, a regular file would stand here.
        EXPECT_TRUE(fs::is_symlink(path)) << c.what;
      } else {
        EXPECT_EQ(read_file(path), "earlier take " + std::to_string(i)) << c.what;
      }
    }
  }
  // Catches the other way to go wrong, writing through the link into its target.
  EXPECT_EQ(read_file(victim), "keep me");
  // A working combine leaves no staging folder of its own behind.
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".quorvel-ffmpeg-")) << entry.path();
  }
}

// The inputs differ in rate, channels and length, so the mix has to resample, bring the channels
// together and carry on after the shorter one ends.
TEST_F(MediaFfmpeg, MixTwoRatesIntoSixteenBitPcm) {
  const fs::path mic = work / "mic.wav";
  const fs::path loopback = work / "loopback.wav";
  make_wav(mic, 1.5, 48000, 1);
  make_wav(loopback, 1.0, 44100, 2);
  const fs::path out = work / "mixed.wav";
  auto mixed = video::mix_audio_tracks(mic, loopback, out);
  ASSERT_TRUE(mixed) << mixed.error();
  EXPECT_EQ(*mixed, out.string());
  const Probe p = probe(out);
  EXPECT_EQ(p.codecs, std::vector<std::string>{"pcm_s16le"});
  EXPECT_NEAR(p.duration, 1.5, 0.05);  // amix runs to the longest input
  EXPECT_TRUE(fs::exists(mic));
  EXPECT_TRUE(fs::exists(loopback));
}

// A recording that ran past a file's size limit lies in parts: the mix and the join read every
// part in order, however odd the folder's name, and their result lasts as long as the parts do.
TEST_F(MediaFfmpeg, RecordingsInPartsAreMixedAndJoinedWhole) {
  // The folder name is full of characters with a meaning in shells, filter graphs and FFmpeg's
  // list files: quotes, brackets, separators and, after C++ unescaping, one backslash. A path
  // pasted into any of these without quoting would break here.
  const fs::path odd = work / "it's [a]; b=c,d|e:f\\g \"h\"";
  fs::create_directories(odd);
  // 1.5 s and 1 s in parts of 100,000 bytes: a little over half a second, and under a third.
  const auto mic = write_recording_in_parts(odd / "talk_mic.wav", 1.5, 48000, 1, 880, 100'000);
  const auto loopback =
      write_recording_in_parts(odd / "talk_loopback.wav", 1.0, 44100, 2, 440, 100'000);
  // Samples are 4-byte floats. The microphone gives 1.5 × 48000 × 4 = 288,000 bytes, so three
  // parts; the loopback gives 44100 × 2 × 4 = 352,800 bytes, so four.
  ASSERT_EQ(mic.size(), 3u);
  ASSERT_EQ(loopback.size(), 4u);

  const fs::path out = odd / "talk_mixed.wav";
  // Just the first part of each recording is passed; the mix has to find the others from it.
  auto mixed = video::mix_audio_tracks(mic.front(), loopback.front(), out);
  ASSERT_TRUE(mixed) << mixed.error();
  EXPECT_EQ(*mixed, out.string());
  const Probe p = probe(out);
  EXPECT_EQ(p.codecs, std::vector<std::string>{"pcm_s16le"});
  EXPECT_NEAR(p.duration, 1.5, 0.02);
  // Each voice wherever its parts hold it, the system sound's last part included.
  for (double from : {0.05, 0.3, 0.55, 0.75}) {
    EXPECT_GT(tone_level_db(out, 440, from, 0.2), -20) << from;
    EXPECT_GT(tone_level_db(out, 880, from, 0.2), -20) << from;
  }
  // The loopback ends at 1.0 s, so from 1.1 to 1.4 s the microphone's 880 Hz must go on alone and
  // the 440 Hz must be gone. This also shows that the two tones are told apart.
  EXPECT_GT(tone_level_db(out, 880, 1.1, 0.3), -20);
  EXPECT_LT(tone_level_db(out, 440, 1.1, 0.3), -60);

  // One stream's parts joined: every sample of every part once, in order.
  const fs::path joined = odd / "talk_loopback_joined.wav";
  auto whole = video::join_recording_parts(loopback.front(), joined);
  ASSERT_TRUE(whole) << whole.error();
  EXPECT_EQ(probe(joined).codecs, std::vector<std::string>{"pcm_f32le"});
  std::string expected;
  // Drops each part's header and strings the sample data together, which is what a join without
  // gap, overlap or conversion has to contain.
  for (const auto& part : loopback) expected += read_file(part).substr(audio::kWavHeaderBytes);
  // The joined file already holds 32-bit floats, so decoding to raw `f32le` changes no sample and
  // the bytes can be compared directly.
  auto decoded = platform::run_process(
      {"/usr/bin/ffmpeg", {"-v", "error", "-i", joined.string(), "-f", "f32le", "-"}});
  ASSERT_TRUE(decoded && decoded->exit.success());
  // One second: 44100 frames of 2 channels at 4 bytes, 352,800 bytes. Checked apart from the
  // content so that a failure shows a missing or doubled part by its size.
  EXPECT_EQ(decoded->out.size(), 44100u * 2 * 4);
  EXPECT_TRUE(decoded->out == expected) << "the joined samples differ from the parts'";
  for (const auto& part : loopback) EXPECT_TRUE(fs::exists(part)) << part;
}

TEST_F(MediaFfmpeg, TheTimeLimitGrowsWithTheInputsLength) {
  make_wav(work / "three.wav", 3, 44100, 2);
  make_wav(work / "half.wav", 1.5, 48000, 1);
  // Written as a live stream, as the page's chunks are: ffprobe finds no length in it.
  const fs::path live = work / "live.webm";
  ffmpeg_make({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=15:duration=3", "-c:v", "libvpx",
               "-deadline", "realtime", "-cpu-used", "8", "-f", "webm", "-live", "1",
               live.string()});
  auto ffprobe = video::find_ffprobe_binary("/usr/bin/ffmpeg");
  ASSERT_TRUE(ffprobe);
  auto facts = video::probe_media(*ffprobe, live);
  ASSERT_TRUE(facts);
  // A precondition for the last case: if ffprobe did find a length here, that case would not test
  // the estimate from the file size.
  ASSERT_FALSE(facts->duration_seconds);
  const auto live_bytes = static_cast<long long>(fs::file_size(live));

  struct Case {
    std::string what;
    std::vector<fs::path> inputs;
    long long seconds;
  };
  // The limit is the base of 120 s plus twice the summed length: 3 s gives 126, and 3 s with 1.5 s
  // gives 129. Without a length the bytes stand in for it, and adding 255 before dividing rounds
  // up: 10,000 bytes give 20,000 / 256 = 78.1, so 79 more seconds.
  const std::vector<Case> cases = {
      {"no inputs", {}, 120},
      {"a 3-s file", {work / "three.wav"}, 126},
      {"3 s and 1.5 s", {work / "three.wav", work / "half.wav"}, 129},
      // Counted at 256 bytes a second, far longer than its 3 s.
      {"a file of no known length", {live}, 120 + (2 * live_bytes + 255) / 256},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(video::media_time_limit("/usr/bin/ffmpeg", c.inputs).count(), c.seconds) << c.what;
  }
}

class MediaTimeLimit : public MediaFfmpeg {
 protected:
  // The base outlives the test that sets it. Restoring it here and not at the end of the test body
  // also covers a failed ASSERT, which leaves the body early; other tests count on 120 s.
  void TearDown() override { video::set_media_time_limit_base(std::chrono::seconds(120)); }
};

TEST_F(MediaTimeLimit, AnFfmpegRunThatNeverEndsIsStopped) {
  video::set_media_time_limit_base(std::chrono::seconds(1));
  const fs::path fifo = work / "no-writer.wav";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // `input` is what FFmpeg is told to read, `inputs` the files the time limit is worked out from.
  // The FIFO stands in both and the text still says 1 s, so it must add nothing to the limit.
  struct Case {
    std::string what;
    std::vector<std::string> input;
    std::vector<fs::path> inputs;
  };
  const std::vector<Case> cases = {
      // Read at its own pace, this source only ends when the run is stopped.
      {"a sound source without end", {"-re", "-f", "lavfi", "-i", "sine=frequency=440"}, {}},
      // FFmpeg waits in open() for a writer that never comes; nothing but the kill ends it.
      {"a FIFO", {"-i", fifo.string()}, {fifo}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"-v", "error"};
    args.insert(args.end(), c.input.begin(), c.input.end());
    // The null muxer throws the result away, so no output file has to be cleaned up after the
    // stop.
    args.insert(args.end(), {"-f", "null", "-"});
    auto run = video::run_media_ffmpeg("/usr/bin/ffmpeg", args, c.inputs);
    // Has to be an ASSERT, since reading `error()` from a result that holds a value is undefined.
    ASSERT_FALSE(run) << c.what;
    EXPECT_TRUE(run.error().timed_out) << c.what;
    EXPECT_EQ(run.error().text, "FFmpeg took longer than 1 s and was stopped") << c.what;
  }

  // A run that ends by itself is never cut (under the usual limit: even "-version" can take
  // more than a second on a busy machine).
  video::set_media_time_limit_base(std::chrono::seconds(120));
  auto quick = video::run_media_ffmpeg("/usr/bin/ffmpeg", {"-version"}, {});
  ASSERT_TRUE(quick) << quick.error().text;
  EXPECT_TRUE(quick->exit.success());
  EXPECT_TRUE(quick->out.starts_with("ffmpeg version")) << quick->out;
}

// A fake FFmpeg on the search path for the failures a real one does not give on demand.
class MediaFakeFfmpeg : public MediaFfmpeg {
 protected:
  void SetUp() override {
    MediaFfmpeg::SetUp();
    // The fake's folder goes to the front of the search path, but it holds no `ffmpeg` until a
    // test calls `fake` or writes one itself.
    bin = work / "bin";
    fs::create_directories(bin);
    ffmpeg = bin / "ffmpeg";
    const char* path = std::getenv("PATH");
    // Copied into a string because the pointer from `getenv` may no longer be valid once `setenv`
    // has run.
    saved_path = path ? path : "";
    ::setenv("PATH", (bin.string() + ":" + saved_path).c_str(), 1);
    video = work / "v.webm";
    audio = work / "a.wav";
    // Plain text is enough as media, because the fake never opens it. Each file is 5 bytes long,
    // which the time limit test further down relies on.
    write_file(video, "video");
    write_file(audio, "audio");
  }
  void TearDown() override {
    ::setenv("PATH", saved_path.c_str(), 1);
    video::set_media_time_limit_base(std::chrono::seconds(120));
  }

  // The script first writes its arguments to `work/args`, one a line, and then runs `body`. The
  // order keeps the list even if `body` kills the script, and a missing `args` file shows that the
  // fake was never started.
  void fake(const std::string& body) {
    write_file(ffmpeg, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (work / "args").string() + "'\n" +
                           body + "\n");
    // The file needs the execute permission, or starting it would fail before the script says
    // anything.
    fs::permissions(ffmpeg, fs::perms::owner_all);
  }
  Answer combine(const std::string& v, const std::string& a, const std::string& name) {
    return call_command(app, "combine_audio_video",
                        {{"videoPath", v}, {"audioPath", a}, {"outputFilename", name}});
  }

  // The member `video` does not hide the namespace: a name in front of `::` is looked up among
  // namespaces and types, so `video::mix_audio_tracks` still works in these tests.
  fs::path bin, ffmpeg, video, audio;
  std::string saved_path;
};

TEST_F(MediaFakeFfmpeg, FailureTexts) {
  const std::string p = ffmpeg.string();
  struct Case {
    std::string script;
    std::string error;
  };
  // Silence on stderr gets a fallback text that depends on how the run ended, by exit code or by a
  // signal, which is reported as -1. The loop `for last; do :; done` leaves the final argument in
  // `last`; that is the output path, so `: >` creates an empty output there, while "exit 0" claims
  // success without any.
  const std::vector<Case> cases = {
      {"exit 1", "FFmpeg failed with exit code 1: No error output available"},
      {"echo 'Invalid data found when processing input' >&2; exit 183",
       "FFmpeg failed with exit code 183: Invalid data found when processing input\n"},
      {"kill -KILL $$",
       "FFmpeg failed to execute (exit code -1). Path: " + p + ". Try: " + p + " -version"},
      {"printf 'Killed while encoding' >&2; kill -KILL $$",
       "FFmpeg failed with exit code -1: Killed while encoding"},
      {"for last; do :; done; : > \"$last\"", "Combined file was created but is empty"},
      {"exit 0", "Failed to get output file metadata: No such file or directory"},
  };
  for (const auto& c : cases) {
    fake(c.script);
    const std::string name = unique_media_name("fail");
    // Makes sure that no output is there beforehand; removing a file that does not exist is not an
    // error.
    fs::remove(folder / (name + ".mp4"));
    auto answer = combine(video.string(), audio.string(), name);
    ASSERT_FALSE(answer.ok) << c.script;
    EXPECT_EQ(answer.error, c.error) << c.script;
  }
}

TEST_F(MediaFakeFfmpeg, TheArgumentListReachesFfmpegIntact) {
  // Writes one byte to the output path, because an empty output counts as a failure.
  fake("for last; do :; done; printf x > \"$last\"");
  const std::string name = unique_media_name("args");
  auto answer = combine(video.string(), audio.string(), name);
  ASSERT_TRUE(answer.ok) << answer.error;
  // FFmpeg writes under the output's own name in a fresh folder beside it, renamed afterwards.
  const std::string all = read_file(work / "args");
  ASSERT_TRUE(all.ends_with("/" + name + ".mp4\n")) << all;
  // The search starts before the final newline, so it finds the one in front of the last argument.
  // For "-y\n/d/x.mp4\n" with its 12 characters it finds position 2: `given` is "-y\n", and
  // `staged` below takes the 8 characters after it.
  const std::string given = all.substr(0, all.rfind('\n', all.size() - 2) + 1);
  std::string expected;
  // Built with an empty output path, since the staging folder's name is not known in advance. The
  // empty last argument adds a bare newline, which the comparison below cuts off again.
  for (const auto& a : video::build_combine_args(video.string(), audio.string(), "")) {
    expected += a + "\n";
  }
  EXPECT_EQ(given, expected.substr(0, expected.size() - 1));
  const fs::path staged = all.substr(given.size(), all.size() - given.size() - 1);
  EXPECT_TRUE(staged.parent_path().filename().string().starts_with(".quorvel-ffmpeg-"));
  EXPECT_EQ(staged.parent_path().parent_path(), folder);
  // The byte written in the staging folder has arrived under the final name, and the folder itself
  // is gone.
  EXPECT_EQ(read_file(folder / (name + ".mp4")), "x");
  EXPECT_FALSE(fs::exists(staged.parent_path()));
}

TEST_F(MediaFakeFfmpeg, MissingInputsStopBeforeFfmpegRuns) {
  fake("exit 0");
  auto no_audio = combine(video.string(), (work / "none.wav").string(), "x");
  EXPECT_EQ(no_audio.error, "Audio file does not exist: " + (work / "none.wav").string());
  // Both inputs are missing here and the error speaks of the video, so the video is checked first.
  auto no_video = combine((work / "none.webm").string(), (work / "none.wav").string(), "x");
  EXPECT_EQ(no_video.error, "Video file does not exist: " + (work / "none.webm").string());
  auto bad_name = combine(video.string(), audio.string(), "../x");
  EXPECT_EQ(bad_name.error,
            "Invalid file name \"../x\": only a plain file name without folders is allowed");
  EXPECT_FALSE(fs::exists(work / "args")) << "FFmpeg ran";
}

TEST_F(MediaFakeFfmpeg, TheCombineWritesMp4Only) {
  fake("exit 0");
  // The ending decides: "x.mp4.m3u8" contains ".mp4" but ends otherwise, and "x.mp4 " fails by its
  // trailing space. An ending such as ".m3u8" would make FFmpeg choose another container.
  for (const std::string name : {"x.m3u8", "x.webm", "x.mp4.m3u8", "x.mp4 "}) {
    const std::string stem = unique_media_name("ext");
    auto answer = combine(video.string(), audio.string(), stem + name);
    EXPECT_EQ(answer.error, "Invalid file name \"" + stem + name +
                                "\": a combined recording is an MP4 file, so the name ends in "
                                "\".mp4\" or has no extension");
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(stem)) << entry.path();
    }
  }
  EXPECT_FALSE(fs::exists(work / "args")) << "FFmpeg ran";
}

// A run past its limit is stopped, politely first, and the command says so; nothing of it stays.
TEST_F(MediaFakeFfmpeg, ARunPastItsLimitIsStoppedAndSaysSo) {
  video::set_media_time_limit_base(std::chrono::seconds(1));
  const std::string stem = unique_media_name("hung");
  // The "take-" in front keeps this input from starting with `stem`, so the search for leftovers
  // at the end does not report it.
  const fs::path take = work / ("take-" + stem + ".mp4");
  write_file(take, "take!");
  // `run` brings a combine, a mix and an upload copy to one result type, so that the loop can hold
  // all three to the same error text.
  struct Case {
    std::string what;
    std::string script;
    std::function<std::expected<std::string, std::string>()> run;
  };
  // `exec` replaces the shell with `sleep`, so the stop request reaches the process that hangs and
  // no child is left behind. Signals ignored through `trap ''` stay ignored across `exec`, so in
  // the mix case INT and TERM do nothing.
  const std::vector<Case> cases = {
      {"a combine that ends on the first request", "exec sleep 600",
       [&]() -> std::expected<std::string, std::string> {
         auto a = combine(video.string(), audio.string(), stem);
         if (!a.ok) return std::unexpected(a.error);
         return a.value;
       }},
      {"a mix that ignores every request but the kill", "trap '' INT TERM; exec sleep 600",
       [&] { return video::mix_audio_tracks(audio, audio, work / (stem + ".wav")); }},
      {"the front-indexed copy of a screen take for its upload", "exec sleep 600",
       [&]() -> std::expected<std::string, std::string> {
         auto copy = video::UploadCopy::make(ffmpeg, take);
         if (!copy) return std::unexpected(copy.error());
         return copy->path().string();
       }},
  };
  for (const auto& c : cases) {
    fake(c.script);
    // The extra time is rounded up to whole seconds: two inputs of 5 bytes give 2 × 10 / 256 =
    // 0.08, so 1 s, and the message says 2 s instead of 1.
    auto answer = c.run();
    ASSERT_FALSE(answer) << c.what;
    // 5-byte inputs of no known length add less than a second to the 1-s base.
    EXPECT_EQ(answer.error(), "FFmpeg took longer than 2 s and was stopped") << c.what;
  }
  for (const fs::path& dir : {folder, work}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.starts_with(stem) || name.starts_with(".quorvel-ffmpeg-")) << entry.path();
    }
  }
  EXPECT_FALSE(fs::exists(work / ("take-" + stem + "-upload.mp4")));
}

TEST_F(MediaFakeFfmpeg, FfmpegThatCannotStart) {
  // The file exists and may be executed, but its interpreter does not exist. The system reports
  // that as "No such file or directory", the same as for a missing program.
  write_file(ffmpeg, "#!/nonexistent/interpreter\n");
  fs::permissions(ffmpeg, fs::perms::owner_all);
  auto answer = combine(video.string(), audio.string(), unique_media_name("nostart"));
  EXPECT_EQ(answer.error, "Failed to execute FFmpeg at " + ffmpeg.string() +
                              ": No such file or directory. Check that ffmpeg.exe exists and is "
                              "not blocked.");
}

TEST_F(MediaFakeFfmpeg, MixFailureCarriesFfmpegsErrorAndKeepsTheTracks) {
  fake("echo 'amix: no such filter input' >&2; exit 1");
  auto mixed = video::mix_audio_tracks(audio, audio, work / "m.wav");
  ASSERT_FALSE(mixed);
  EXPECT_EQ(mixed.error(), "FFmpeg audio mix failed: amix: no such filter input\n");
  EXPECT_TRUE(fs::exists(audio));
  const std::string given = read_file(work / "args");
  // The whole list is fixed except for the output path at its end, which lies in a staging folder.
  // Both tracks are the same file, so its path appears twice.
  const std::string fixed = "-i\n" + audio.string() + "\n-i\n" + audio.string() +
                            "\n-filter_complex\n[0:a][1:a]amix=inputs=2:normalize=1[a]\n-map\n"
                            "[a]\n-c:a\npcm_s16le\n-y\n";
  ASSERT_TRUE(given.starts_with(fixed)) << given;
  // Takes what follows the fixed part and leaves out the final newline.
  const fs::path staged = given.substr(fixed.size(), given.size() - fixed.size() - 1);
  EXPECT_EQ(staged.filename(), "m.wav");
  EXPECT_EQ(staged.parent_path().parent_path(), work);
  EXPECT_FALSE(fs::exists(staged.parent_path())) << "the staging folder stays behind";
}

TEST_F(MediaFakeFfmpeg, LookupOrderAndNotFoundList) {
  // Candidate 1, under the working directory: anything there counts, even a folder.
  fs::create_directories(work / "src" / "binaries" / "linux" / "ffmpeg");
  const fs::path previous = fs::current_path();
  // The first candidate is relative to the working directory, which is put back before any ASSERT
  // can end the test.
  fs::current_path(work);
  testing::internal::CaptureStdout();
  auto found = video::find_ffmpeg_binary();
  const std::string printed = testing::internal::GetCapturedStdout();
  fs::current_path(previous);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, work / "src/binaries/linux/ffmpeg");
  EXPECT_EQ(printed, "Using FFmpeg from source: " + found->string() + "\n");

  // Then the search path.
  fake("exit 0");
  // The working directory no longer holds a candidate, so the lookup falls through to the fake on
  // the search path.
  auto system = video::find_ffmpeg_binary();
  ASSERT_TRUE(system);
  EXPECT_EQ(*system, ffmpeg);

  // Nothing anywhere.
  ::setenv("PATH", (work / "empty").c_str(), 1);
  auto none = video::find_ffmpeg_binary();
  ASSERT_FALSE(none);
  // The link leads to the running test binary, from whose folder the candidates in the list are
  // worked out.
  const fs::path exe_dir = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path cwd = fs::current_path();
  EXPECT_EQ(none.error(),
            "FFmpeg binary not found. Checked paths:\n- " +
                (cwd / "src/binaries/linux/ffmpeg").string() + " (development)\n- " +
                (exe_dir / "binaries/linux/ffmpeg").string() + " (app directory)\n- " +
                (exe_dir.parent_path() / "binaries/linux/ffmpeg").string() +
                " (parent directory)\n- " + (exe_dir / "binaries/linux/ffmpeg").string() +
                " (target)\n- " +
                (exe_dir.parent_path().parent_path() / "binaries/linux/ffmpeg").string() +
                " (project root)\n- ffmpeg (search path)");
  // Both inputs exist, so the combine gets as far as the lookup and passes its whole list on
  // behind a prefix of its own.
  auto answer = combine(video.string(), audio.string(), "x");
  EXPECT_EQ(answer.error, "Failed to get FFmpeg path: " + none.error());
}

}  // namespace
}  // namespace quorvel::test

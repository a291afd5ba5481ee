/*
 * Checks the media helpers against fixed tables: the FFmpeg argument lists, the reading of its
 * stream report, the places it is looked for, file names and JSON answers. No FFmpeg is started;
 * argument lists are compared whole, so a changed order of options fails just as a changed value
 * does. The tests share no fixture and can run in any order. Those on mix names and on real files
 * touch the disk, each in a folder of its own under media_test_home(), because name reservation
 * and link resolution need real files.
 */
#include <filesystem>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "base/log.hpp"
#include "unit/media_test_env.hpp"
#include "video/media_download.hpp"
#include "video/media_locations.hpp"
#include "video/media_recorder.hpp"
#include "video/media_save.hpp"
#include "video/media_upload.hpp"

namespace quorvel::video {
using namespace quorvel::base;
using namespace quorvel::video;
namespace {

namespace fs = std::filesystem;
using test::media_test_home;
using test::unique_media_name;

TEST(MediaCommandLines, CombineArgumentsMapThePictureOfTheVideoAndTheGivenSound) {
  using Args = std::vector<std::string>;
  // The same path is listed twice because the picture is taken from input 0 and the sound from
  // input 1, whether or not they are one file. The question mark in "1:a:0?" makes the sound
  // optional to FFmpeg, so an input without any sound does not fail the run.
  const Args head = {"-i", "/r/in.webm", "-i", "/r/in.webm", "-map", "0:v:0", "-map", "1:a:0?"};
  const Args encode_video = {"-c:v",  "libx264",     "-preset", "ultrafast",
                             "-tune", "zerolatency", "-crf",    "28"};
  const Args encode_audio = {"-c:a", "aac", "-b:a", "128k"};
  const Args tail = {"-shortest", "-movflags", "+faststart", "-y", "/r/out.mp4"};
  // Glues the option groups together in order, so that each case below spells out just the group
  // its copy flags replace.
  const auto joined = [](std::initializer_list<Args> parts) {
    Args all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    CombineCopies copies;
    Args expected;
  };
  // The two flags act independently: a copied stream swaps its whole encoder group for "copy", so
  // no preset or bit rate is left behind, while the head and tail stay the same.
  const std::vector<Case> cases = {
      {{}, joined({head, encode_video, encode_audio, tail})},
      {{.video = true}, joined({head, {"-c:v", "copy"}, encode_audio, tail})},
      {{.audio = true}, joined({head, encode_video, {"-c:a", "copy"}, tail})},
      {{.video = true, .audio = true}, joined({head, {"-c:v", "copy"}, {"-c:a", "copy"}, tail})},
  };
  for (const auto& c : cases) {
    // On a failure the two flags are printed as digits: "10" is the case that copies the picture
    // and encodes the sound.
    EXPECT_EQ(build_combine_args("/r/in.webm", "/r/in.webm", "/r/out.mp4", c.copies), c.expected)
        << c.copies.video << c.copies.audio;
  }
}

// Only H.264 in yuv420p is copied (what every player takes); only AAC sound.
TEST(MediaCommandLines, TheCombineCopiesH264InYuv420pAndAacSound) {
  // Wraps the streams in an optional, so that a probed input can stand in the same table column as
  // std::nullopt, an input whose probe failed.
  const auto facts = [](std::vector<StreamFacts> streams) {
    return std::optional<MediaFacts>(MediaFacts{.duration_seconds = 1, .streams = streams});
  };
  const StreamFacts h264{"video", "h264", "yuv420p"};
  const StreamFacts aac{"audio", "aac", ""};
  struct Case {
    std::string what;
    std::optional<MediaFacts> video, audio;
    bool copy_video, copy_audio;
  };
  // The picture flag is decided from the first input and the sound flag from the second, each
  // without regard to the other. In "no picture" the first input holds just AAC, so the picture is
  // not copied although the sound is. Unknown facts give false for both, which falls back to
  // encoding.
  const std::vector<Case> cases = {
      {"the core's take as both inputs", facts({h264, aac}), facts({h264, aac}), true, true},
      {"H.264 picture, WAV sound", facts({h264}), facts({{"audio", "pcm_s16le", ""}}), true, false},
      {"VP8 and Opus", facts({{"video", "vp8", "yuv420p"}, {"audio", "opus", ""}}),
       facts({{"video", "vp8", "yuv420p"}, {"audio", "opus", ""}}), false, false},
      {"VP9 picture, AAC sound", facts({{"video", "vp9", "yuv420p"}}), facts({aac}), false, true},
      {"H.264 in 4:4:4", facts({{"video", "h264", "yuv444p"}}), facts({aac}), false, true},
      {"H.264 in full-range 4:2:0", facts({{"video", "h264", "yuvj420p"}}), facts({}), false,
       false},
      {"the picture after a data stream", facts({{"data", "bin_data", ""}, h264}), facts({aac}),
       true, true},
      {"no picture", facts({aac}), facts({aac}), false, true},
      {"inputs that could not be probed", std::nullopt, std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    const CombineCopies copies = combine_copies_for(c.video, c.audio);
    EXPECT_EQ(copies.video, c.copy_video) << c.what;
    EXPECT_EQ(copies.audio, c.copy_audio) << c.what;
  }
}

TEST(MediaCommandLines, MixArgumentsPutTheMicrophoneFirst) {
  // The order of the inputs fixes the labels in the filter: the microphone is [0:a] and the system
  // sound [1:a]. Swapping the paths without the labels would exchange the two.
  EXPECT_EQ(build_audio_mix_args("/r/m.wav", "/r/l.wav", "/r/mixed.wav"),
            (std::vector<std::string>{"-i", "/r/m.wav", "-i", "/r/l.wav", "-filter_complex",
                                      "[0:a][1:a]amix=inputs=2:normalize=1[a]", "-map", "[a]",
                                      "-c:a", "pcm_s16le", "-y", "/r/mixed.wav"}));
}

// A recording in parts is joined in order, each part its own input, so that no path is ever
// part of the filter's text; one part each gives the lines above.
TEST(MediaCommandLines, RecordingsInPartsAreJoinedInOrderByTheConcatFilter) {
  using Args = std::vector<std::string>;
  // Input numbers run on across both lists: three microphone parts take 0 to 2, so the system
  // sound begins at 3 and its two parts are [3:a][4:a]. The n of each concat must equal its number
  // of parts. "-rf64 auto" lets FFmpeg switch to the RF64 header when the joined WAV outgrows the
  // 4 GiB that a plain one can describe.
  EXPECT_EQ(build_audio_mix_args(Args{"/r/m.wav", "/r/m_part2.wav", "/r/m_part3.wav"},
                                 Args{"/r/l.wav", "/r/l_part2.wav"}, "/r/mixed.wav"),
            (Args{"-i",
                  "/r/m.wav",
                  "-i",
                  "/r/m_part2.wav",
                  "-i",
                  "/r/m_part3.wav",
                  "-i",
                  "/r/l.wav",
                  "-i",
                  "/r/l_part2.wav",
                  "-filter_complex",
                  "[0:a][1:a][2:a]concat=n=3:v=0:a=1[mic];[3:a][4:a]concat=n=2:v=0:a=1[loopback];"
                  "[mic][loopback]amix=inputs=2:normalize=1[a]",
                  "-map",
                  "[a]",
                  "-c:a",
                  "pcm_s16le",
                  "-rf64",
                  "auto",
                  "-y",
                  "/r/mixed.wav"}));
  // Only the system sound in parts: the microphone stays a plain input.
  EXPECT_EQ(
      build_audio_mix_args(Args{"/r/m.wav"}, Args{"/r/l.wav", "/r/l_part2.wav"}, "/r/x.wav").at(7),
      "[1:a][2:a]concat=n=2:v=0:a=1[loopback];[0:a][loopback]amix=inputs=2:normalize=1[a]");
  // One part on each side gives exactly the two-path form, with no concat and no "-rf64".
  EXPECT_EQ(build_audio_mix_args(Args{"/r/m.wav"}, Args{"/r/l.wav"}, "/r/mixed.wav"),
            build_audio_mix_args("/r/m.wav", "/r/l.wav", "/r/mixed.wav"));

  // The combine maps the joined sound, which is encoded even where a single file would be copied.
  EXPECT_EQ(build_combine_args("/r/v.mp4", Args{"/r/l.wav", "/r/l_part2.wav"}, "/r/out.mp4",
                               {.video = true, .audio = true}),
            (Args{"-i",
                  "/r/v.mp4",
                  "-i",
                  "/r/l.wav",
                  "-i",
                  "/r/l_part2.wav",
                  "-filter_complex",
                  "[1:a][2:a]concat=n=2:v=0:a=1[a]",
                  "-map",
                  "0:v:0",
                  "-map",
                  "[a]",
                  "-c:v",
                  "copy",
                  "-c:a",
                  "aac",
                  "-b:a",
                  "128k",
                  "-shortest",
                  "-movflags",
                  "+faststart",
                  "-y",
                  "/r/out.mp4"}));
  // With a single sound file the list form must match the plain form at both extremes of the
  // flags, so the audio copy flag still counts there. It is overruled just above because the
  // output of a filter is decoded sound, which FFmpeg cannot stream-copy.
  for (const CombineCopies copies :
       {CombineCopies{}, CombineCopies{.video = true, .audio = true}}) {
    EXPECT_EQ(build_combine_args("/r/v.webm", Args{"/r/a.wav"}, "/r/out.mp4", copies),
              build_combine_args("/r/v.webm", "/r/a.wav", "/r/out.mp4", copies));
  }

  // One stream's parts joined into one file of the recording's own float samples.
  EXPECT_EQ(build_wav_join_args(Args{"/r/l.wav", "/r/l_part2.wav"}, "/r/l_joined.wav"),
            (Args{"-i", "/r/l.wav", "-i", "/r/l_part2.wav", "-filter_complex",
                  "[0:a][1:a]concat=n=2:v=0:a=1[a]", "-map", "[a]", "-c:a", "pcm_f32le", "-rf64",
                  "auto", "-y", "/r/l_joined.wav"}));
}

TEST(MediaCommandLines, DebugFormOfTheArgumentList) {
  // Backslash, double quote and line break are each escaped, so one list stays on one log line and
  // the borders between arguments remain readable. The input holds a backslash directly followed
  // by a quote, which becomes two backslashes and then an escaped quote.
  EXPECT_EQ(logging::debug_list({"-i", "C:\\a b\\\"x\".webm", "line\nbreak"}),
            "[\"-i\", \"C:\\\\a b\\\\\\\"x\\\".webm\", \"line\\nbreak\"]");
  EXPECT_EQ(logging::debug_list({}), "[]");
}

TEST(MediaCommandLines, LocalInputsCannotPassForOptionsOrProtocols) {
  // An absolute path passes unchanged, and other non-empty names get "./" in front. That keeps
  // "-i.wav" from being read as an option and "concat:a.wav|b.wav" from being read as a protocol,
  // since the argument now starts with a path. The empty string stays empty; with a prefix it
  // would name the current folder.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/home/u/a.webm", "/home/u/a.webm"},
      {"-i.wav", "./-i.wav"},
      {"-", "./-"},
      {"http://example.invalid/x.wav", "./http://example.invalid/x.wav"},
      {"concat:a.wav|b.wav", "./concat:a.wav|b.wav"},
      {"rec.webm", "./rec.webm"},
      {"", ""},
  };
  for (const auto& [given, passed] : cases) EXPECT_EQ(as_local_input(given), passed) << given;
}

TEST(MediaCommandLines, StreamMappingIsReadFromTheReport) {
  // The report names streams twice: first in the listing of the inputs, then under "Stream
  // mapping:", where the arrows tell which input stream feeds which output stream.
  const std::string report =
      "Input #0, matroska,webm, from 'v.webm':\n"
      "  Stream #0:0: Video: vp8\n"
      "  Stream #0:1: Audio: opus\n"
      "Input #1, wav, from 'a.wav':\n"
      "  Stream #1:0: Audio: pcm_s16le\n"
      "Stream mapping:\n"
      "  Stream #0:0 -> #0:0 (vp8 (native) -> h264 (libx264))\n"
      "  Stream #1:0 -> #0:1 (pcm_s16le (native) -> aac (native))\n"
      "Press [q] to stop, [?] for help\n";
  // Input 1 appears in "Stream #1:0 -> #0:1", so the answer is output stream 1, the number after
  // the last colon.
  EXPECT_EQ(mapped_output_streams(report, 1), std::vector<int>{1});
  EXPECT_EQ(mapped_output_streams(report, 0), std::vector<int>{0});
  // A listing without any mapping lines gives an empty answer, so "Stream #1:0: Audio" alone does
  // not count as mapped.
  EXPECT_TRUE(mapped_output_streams("Input #1 ...\n  Stream #1:0: Audio\n", 1).empty());
}

TEST(MediaFfmpegLookup, CandidatesInTheirOrderWithLabelsAndLines) {
  const auto& table = ffmpeg_candidates();
  // The size is asserted first because the loop below uses the table's size to index the expected
  // list, which has five entries.
  ASSERT_EQ(table.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"development", "Using FFmpeg from source: {}"},
      {"app directory", "Using FFmpeg from app directory: {}"},
      {"parent directory", "Using FFmpeg from parent directory: {}"},
      {"target", "Using FFmpeg from target: {}"},
      {"project root", "Using FFmpeg from project root: {}"},
  };
  // Comparing index by index also pins the order of the candidates, not just their presence.
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].label, expected[i].first);
    EXPECT_EQ(table[i].found_line, expected[i].second);
  }
  // The separator and the program name follow the style passed in rather than the system the test
  // runs on, which is why a Windows path can be checked here.
  EXPECT_EQ(bundled_ffmpeg_path(PathStyle::windows, "C:\\Program Files\\Quorvel AI"),
            "C:\\Program Files\\Quorvel AI\\binaries\\windows\\ffmpeg.exe");
  // A drive root already ends in a backslash, and it must not be doubled.
  EXPECT_EQ(bundled_ffmpeg_path(PathStyle::windows, "C:\\"), "C:\\binaries\\windows\\ffmpeg.exe");
  EXPECT_EQ(bundled_ffmpeg_path(PathStyle::posix, "/opt/quorvel"),
            "/opt/quorvel/binaries/linux/ffmpeg");
}

TEST(MediaNames, PlainFileNamesOnly) {
  // Dots are refused just as the whole names "." and ".."; "a..b" and "..." are ordinary names,
  // and a search for ".." inside the text would wrongly reject them.
  for (const std::string& ok : std::vector<std::string>{"a", "recording-2024.webm", ".hidden",
                                                        "a..b", "...", "name with space"}) {
    EXPECT_TRUE(check_plain_file_name(ok)) << ok;
  }
  // The last entry is built with an explicit length of 3. Without it the literal would end at the
  // NUL and the accepted name "a" would be tested instead.
  for (const std::string& bad : std::vector<std::string>{"", ".", "..", "/abs", "../up", "a/b",
                                                         "a/", std::string("a\0b", 3)}) {
    EXPECT_FALSE(check_plain_file_name(bad)) << bad;
  }
  // The default extension is added when the name has none: "x" becomes "x.mp4" while "x.mkv" is
  // kept. A leading dot belongs to the name, so ".x" has no extension and becomes ".x.mp4".
  EXPECT_EQ(*file_in_folder("/r", "x", "mp4"), fs::path("/r/x.mp4"));
  EXPECT_EQ(*file_in_folder("/r", "x.mkv", "mp4"), fs::path("/r/x.mkv"));
  EXPECT_EQ(*file_in_folder("/r", ".x", "mp4"), fs::path("/r/.x.mp4"));
}

// The download takes the extension of what its address serves, so that a recording kept as a
// WAV is not saved under ".mp4"; the name proposed carries it.
TEST(MediaNames, TheDownloadIsNamedForWhatItsAddressServes) {
  const std::pair<std::string, std::string> served[] = {
      {"https://cdn.test/recordings/abc_mixed.wav?X-Signature=1&type=.mp4", "wav"},
      {"https://cdn.test/a/b/CLIP.WebM#t=10", "webm"},
      {"https://cdn.test/take.m4a", "m4a"},
      {"https://cdn.test/talk.mp3?x=y", "mp3"},
      {"https://cdn.test/old.mpeg", "mpeg"},
      {"https://cdn.test/video.mp4", "mp4"},
      // Nothing that names a kind of media: the recordings' usual MP4.
      {"https://cdn.test/media/rec_1001", "mp4"},
      {"https://cdn.test/notes.txt", "mp4"},
      {"https://cdn.test/.wav", "mp4"},
      {"https://cdn.wav/", "mp4"},
      {"https://cdn.test", "mp4"},
      {"", "mp4"},
  };
  for (const auto& [url, extension] : served) EXPECT_EQ(served_extension(url), extension) << url;

  // An ending that names a kind of media is replaced: "Team call.MP4" served as wav becomes "Team
  // call.wav". The ".2 review" in "v1.2 review" is no such ending and stays, with ".mp4" added
  // after it. A slash becomes an underscore, and a blank name becomes "recording".
  const struct {
    std::string name;
    std::string extension;
    std::string proposed;
  } names[] = {
      {"Weekly sync #1", "wav", "Weekly sync #1.wav"},
      {"recording_2024-06-15_mixed.wav", "wav", "recording_2024-06-15_mixed.wav"},
      {"Team call.MP4", "wav", "Team call.wav"},
      {"v1.2 review", "mp4", "v1.2 review.mp4"},
      {"Team/Sync", "webm", "Team_Sync.webm"},
      {"  ", "wav", "recording.wav"},
  };
  for (const auto& n : names) {
    EXPECT_EQ(download_file_name(n.name, n.extension), n.proposed) << n.name;
  }
}

// The zone is set to UTC first because the name is written in local time; otherwise the expected
// text would depend on the machine.
TEST(MediaNames, MixNamesCarryTheLocalTimeAndNeverCollide) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const auto at = std::chrono::system_clock::from_time_t(1718462705);  // 2024-06-15 14:45:05
  EXPECT_EQ(mix_file_name(at), "mixed-2024-06-15_14-45-05.wav");

  const fs::path folder = media_test_home() / unique_media_name("mixes");
  fs::create_directories(folder);
  std::vector<std::thread> threads;
  // The vector has its full size before any thread starts, so each thread writes its own element
  // and no lock is needed.
  std::vector<fs::path> names(8);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The index is captured by value because the loop goes on changing it. The eight threads pass
    // the same time and so compete for the same name, which works just if looking for a free name
    // and claiming it are one step.
    threads.emplace_back([&, i] { names[i] = *reserve_mix_file(folder, at); });
  }
  for (auto& t : threads) t.join();
  // A set drops duplicates, so eight entries prove eight different names. The first claim gets the
  // plain name and the next gets "-2".
  std::set<fs::path> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
  EXPECT_TRUE(distinct.count(folder / "mixed-2024-06-15_14-45-05.wav"));
  EXPECT_TRUE(distinct.count(folder / "mixed-2024-06-15_14-45-05-2.wav"));
}

TEST(MediaNames, RealFilesNotSpellings) {
  const fs::path root = media_test_home() / unique_media_name("real");
  const fs::path folder = root / "Recordings";
  fs::create_directories(folder / "sub");
  test::write_file(folder / "a.wav", "a");
  test::write_file(root / "outside.wav", "o");
  // One link leads out of the folder and one stays in it, so that the spelling of a path and the
  // place of its file can disagree.
  fs::create_symlink(root / "outside.wav", folder / "link-out.wav");
  fs::create_symlink(folder / "a.wav", folder / "link-in.wav");

  EXPECT_TRUE(lies_inside(folder / "a.wav", folder));
  EXPECT_TRUE(lies_inside(folder / "sub" / ".." / "a.wav", folder));
  EXPECT_TRUE(lies_inside(folder / "link-in.wav", folder));
  // The path is spelled inside the folder but its file lies outside, so a comparison of path
  // prefixes would get this wrong.
  EXPECT_FALSE(lies_inside(folder / "link-out.wav", folder));
  EXPECT_FALSE(lies_inside(folder / ".." / "outside.wav", folder));
  EXPECT_FALSE(lies_inside(folder / "sub", folder));  // not a regular file
  EXPECT_FALSE(lies_inside(folder / "missing.wav", folder));
  EXPECT_FALSE(lies_inside(folder, folder));

  // Two spellings, or a link and its target, are the same file.
  EXPECT_TRUE(same_file(folder / "a.wav", folder / "sub" / ".." / "a.wav"));
  EXPECT_TRUE(same_file(folder / "a.wav", folder / "link-in.wav"));
  EXPECT_FALSE(same_file(folder / "a.wav", root / "outside.wav"));
  // A missing file is not the same as anything, not even as the identical path, so callers cannot
  // take "same" for a file that is not there.
  EXPECT_FALSE(same_file(folder / "missing.wav", folder / "missing.wav"));
}

TEST(MediaAnswers, RecordAnswersInDeclarationOrder) {
  // The text itself is compared, not a parsed value, because that is what shows the order of the
  // keys.
  EXPECT_EQ(write_combine_result_json({"/r/x.mp4", true}).text,
            "{\"localFilePath\":\"/r/x.mp4\",\"isSummarizing\":true}");
  // The chunk size of 1048576 bytes, 1 MiB, appears in the answer although just the path is given
  // here.
  EXPECT_EQ(to_json_text(to_json(VideoSaveTarget{"/r/x.webm"})).text,
            "{\"path\":\"/r/x.webm\",\"chunk_size\":1048576}");
}

}  // namespace
}  // namespace quorvel::video

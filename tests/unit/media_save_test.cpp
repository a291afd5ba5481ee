/*
 * Drives the commands that save recordings the way the page does, by name and with JSON arguments
 * through call_command, then compares the answer texts and the bytes on disk. A save in pieces
 * runs init, numbered appends and finalize; other tests cover the save in one call and the save
 * through a dialog. The tests share one recordings folder, so they take names from
 * unique_media_name to stay apart. Dialogs are replaced by doubles registered in the app's states,
 * one answering at once and one holding its callbacks until told. The last tests call the
 * dispatcher directly, because they need many commands pending at the same time.
 */
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "base/runtime.hpp"
#include "platform/dialog.hpp"
#include "unit/media_test_env.hpp"
#include "video/media_save.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::video;
namespace {

namespace fs = std::filesystem;

// Gives each test a new app, so no save in progress carries over from one to the next, while the
// files of earlier tests may still lie in the shared folder.
class MediaSave : public ::testing::Test {
 protected:
  void SetUp() override {
    app = make_media_app();
    folder = media_recordings_folder();
  }
  std::shared_ptr<TestApp> app;
  fs::path folder;
};

TEST_F(MediaSave, RecordingsFolderLiesInTheHomeDownloadsAndIsCreated) {
  EXPECT_EQ(folder, media_test_home() / "Downloads" / "QuorvelAI" / "Recordings");
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(MediaSave, FileNameTable) {
  // One row gives a name as the page sends it and the file it must lead to.
  struct Case {
    std::string name;
    std::string saved_as;  // empty: refused
  };
  const std::string base = unique_media_name("rec");
  // ".webm" is added just when the name has no extension. The leading dot of ".foo" is not one, so
  // that name gets it, while a trailing dot counts as an extension and the name is kept as it is.
  // Names with a folder in them, absolute paths, dots alone and the empty name are refused.
  const std::vector<Case> cases = {
      {base, base + ".webm"},
      {base + ".webm", base + ".webm"},
      {base + ".mp4", base + ".mp4"},
      {".foo" + base, ".foo" + base + ".webm"},
      {base + ".", base + "."},
      {"", ""},
      {".", ""},
      {"..", ""},
      {"../" + base, ""},
      {"sub/" + base, ""},
      {(media_test_home() / base).string(), ""},
      {"/etc/passwd", ""},
  };
  for (const auto& c : cases) {
    auto answer = call_command(app, "init_video_recording_save", {{"filename", c.name}});
    if (c.saved_as.empty()) {
      ASSERT_FALSE(answer.ok) << c.name;
      EXPECT_EQ(answer.error, "Invalid file name \"" + c.name +
                                  "\": only a plain file name without folders is allowed");
      // The other commands must refuse the same names by themselves, since a page can call them
      // without an init. The arguments are otherwise valid, so nothing but the name is left to
      // fail on.
      for (const char* cmd : {"append_video_chunks", "finalize_video_recording_save"}) {
        Json args = {{"filename", c.name},
                     {"chunks", Json::array()},
                     {"batchIndex", 0},
                     {"totalBatches", 1}};
        EXPECT_FALSE(call_command(app, cmd, args).ok) << cmd << " " << c.name;
      }
      EXPECT_FALSE(
          call_command(app, "save_video_recording", {{"filename", c.name}, {"chunks", {1, 2}}}).ok);
    } else {
      ASSERT_TRUE(answer.ok) << c.name << ": " << answer.error;
      // Compared as text, which pins the order of the keys as well: path first, then chunk_size.
      EXPECT_EQ(answer.value, to_json_text(OrderedJson{{"path", (folder / c.saved_as).string()},
                                                       {"chunk_size", 1048576}})
                                  .text);
      EXPECT_TRUE(fs::exists(folder / c.saved_as));
    }
  }
  EXPECT_TRUE(fs::exists("/etc/passwd"));
}

// One call of a chunk save in a table: what is sent and what must come back.
struct SaveStep {
  // Selects the command to send. The index, the total and the chunks are sent just by an append
  // and ignored for the others.
  enum class Kind { init, append, finalize } kind;
  std::uint32_t index = 0;
  std::uint32_t total = 0;
  Json chunks = Json::array();
  std::string error = {};     // empty: answered without error; "{name}" and "{path}" are filled in
  std::string spelling = {};  // added to the name, e.g. ".webm", to name the same file otherwise
};
// The three helpers keep the tables short; leaving out the error means that the step must succeed.
SaveStep init(std::string error = {}) {
  return {SaveStep::Kind::init, 0, 0, {}, std::move(error)};
}
SaveStep append(std::uint32_t index, std::uint32_t total, Json chunks, std::string error = {}) {
  return {SaveStep::Kind::append, index, total, std::move(chunks), std::move(error)};
}
SaveStep finalize(std::string error = {}) {
  return {SaveStep::Kind::finalize, 0, 0, {}, std::move(error)};
}

// Puts the real name and path into an expected error text. Tables need this because the name is
// made anew for each case, after the table has been built.
std::string filled(std::string text, const std::string& name, const fs::path& path) {
  for (auto [key, value] : {std::pair<std::string, std::string>{"{name}", name},
                            std::pair<std::string, std::string>{"{path}", path.string()}}) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
      text.replace(at, key.size(), value);
      // The search goes on behind the inserted text, so a value that contains the placeholder
      // itself cannot make the loop run for ever.
      at += value.size();
    }
  }
  return text;
}

TEST_F(MediaSave, ChunkSaveOrderInitAndTotalRules) {
  // The expected and the received number are added in each row, as in "0, got 1".
  const std::string out_of_order = "Batch out of order for {name}: expected batchIndex ";
  const std::string no_save =
      "No save in progress for {name}: call init_video_recording_save first";
  // Three chunks, one of them empty, that together hold the bytes 1, 2 and 3. The empty one must
  // add nothing and must not end the batch.
  const Json b0 = Json::array({Json::array({1, 2}), Json::array(), Json::array({3})});
  const Json b1 = Json::array({Json::array({4})});
  const Json b2 = Json::array({Json::array({5, 6})});
  const Json b3 = Json::array({Json::array({7})});
  struct Case {
    std::string what;
    std::vector<SaveStep> steps;
    // An empty string would mean an empty file; no value means that no file may exist at all.
    std::optional<std::string> file;  // the bytes on disk after the steps; nothing: no file
    bool empty_file_before = false;
  };
  // The save counts the next batch it expects, and just an accepted batch moves that count. In the
  // second case batch 1 is refused while 0 is due; after batch 0 both 3 and 2 are refused while 1
  // is due; then 1, 2 and 3 land and the file has 7 bytes. Totals may grow between appends, but an
  // index must lie below its own total. An empty batch still takes a number, as batch 2 does in
  // the first case.
  const std::vector<Case> cases = {
      {"batches in order with the growing totals the page sends while recording",
       {init(), append(0, 1, b0), append(1, 2, b1), append(2, 3, Json::array()), append(3, 4, b2),
        finalize()},
       std::string("\x01\x02\x03\x04\x05\x06", 6)},
      {"batches out of order are refused and land in order once sent in order",
       {init(), append(1, 4, b1, out_of_order + "0, got 1"), append(0, 4, b0),
        append(3, 4, b3, out_of_order + "1, got 3"), append(2, 4, b2, out_of_order + "1, got 2"),
        append(1, 4, b1), append(2, 4, b2), append(3, 4, b3), finalize()},
       std::string("\x01\x02\x03\x04\x05\x06\x07", 7)},
      {"a batch sent twice is taken once",
       {init(), append(0, 2, b0), append(0, 2, b0, out_of_order + "1, got 0"), append(1, 2, b1)},
       std::string("\x01\x02\x03\x04", 4)},
      {"totals that cannot hold the batch are refused and take no number",
       {init(), append(0, 0, b0, "totalBatches must be at least 1"),
        append(2, 2, b0, "batchIndex 2 is not below totalBatches 2"),
        append(7, 3, b0, "batchIndex 7 is not below totalBatches 3"), append(0, 1, b0)},
       std::string("\x01\x02\x03", 3)},
      {"an append without an init of this run creates nothing",
       {append(0, 1, b0, no_save),
        finalize("Failed to get file metadata: No such file or directory")},
       std::nullopt},
      {"finalize ends the save: a later append is refused and a new init keeps the take",
       {init(), append(0, 1, b0), finalize(), append(1, 2, b1, no_save),
        init("Video file already exists and is not empty: {path} (3 bytes)"),
        append(1, 2, b1, no_save)},
       std::string("\x01\x02\x03", 3)},
      {"a second init during a save keeps its bytes and the save goes on",
       {init(), append(0, 1, b0),
        init("Video file already exists and is not empty: {path} (3 bytes)"), append(1, 2, b1),
        finalize()},
       std::string("\x01\x02\x03\x04", 4)},
      {"init again before any bytes starts from batch 0",
       {init(), append(0, 1, Json::array()), init(), append(0, 1, b0)},
       std::string("\x01\x02\x03", 3)},
      {"an empty file already under the name is taken",
       {init(), append(0, 1, b1)},
       std::string("\x04", 1),
       true},
      {"the name with and without its extension is one save",
       {init(),
        [&] {
          // The one append with ".webm" spelled out must count for the save opened without it, so
          // the next batch 0 is refused because 1 is due.
          auto step = append(0, 1, b0);
          step.spelling = ".webm";
          return step;
        }(),
        append(0, 1, b1, out_of_order + "1, got 0")},
       std::string("\x01\x02\x03", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = unique_media_name("rules");
    const fs::path path = folder / (name + ".webm");
    // An empty file holds no recording to lose, so init may take it over; with bytes in it the
    // same init would be refused.
    if (c.empty_file_before) write_file(path, "");
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const SaveStep& step = c.steps[i];
      const std::string given = name + step.spelling;
      Answer answer;
      switch (step.kind) {
        case SaveStep::Kind::init:
          answer = call_command(app, "init_video_recording_save", {{"filename", given}});
          break;
        case SaveStep::Kind::append:
          answer = call_command(app, "append_video_chunks",
                                {{"filename", given},
                                 {"chunks", step.chunks},
                                 {"batchIndex", step.index},
                                 {"totalBatches", step.total}});
          if (answer.ok) {
            // A successful append carries no data, just the JSON null.
            EXPECT_EQ(answer.value, "null");
          }
          break;
        case SaveStep::Kind::finalize:
          answer = call_command(app, "finalize_video_recording_save", {{"filename", given}});
          if (answer.ok) {
            // finalize answers with the full path, extension included, even though the name was
            // sent without it.
            EXPECT_EQ(answer.json(), path.string());
          }
          break;
      }
      // A step that should succeed prints its error on failure. The test then goes on with the
      // remaining steps, so the final file is checked too.
      if (step.error.empty()) {
        EXPECT_TRUE(answer.ok) << "step " << i << ": " << answer.error;
      } else {
        // The texts quote the name as it was sent in this step, spelling included, while {path}
        // stands for the resolved file.
        EXPECT_EQ(answer.error, filled(step.error, given, path)) << "step " << i;
      }
    }
    if (c.file) {
      EXPECT_EQ(read_file(path), *c.file);
    } else {
      EXPECT_FALSE(fs::exists(path));
    }
  }
}

TEST_F(MediaSave, ParallelAppendsOfOneBatchAreTakenOnceAndWhole) {
  const std::string name = unique_media_name("parallel");
  ASSERT_TRUE(call_command(app, "init_video_recording_save", {{"filename", name}}).ok);
  // Each thread sends batch 0 of its own bytes, in several chunks, all at once.
  constexpr int kThreads = 8;
  // Four chunks of 64 KiB make a batch of 256 KiB, enough that two writers working at once would
  // be likely to mix their bytes.
  constexpr std::size_t kChunk = 64 * 1024;
  // Sized before the threads start; each writes just its own answer, so no lock is needed.
  std::vector<Answer> answers(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The number is captured by value because the loop changes it while the threads run.
    threads.emplace_back([&, t] {
      Json chunks = Json::array();
      // Each thread fills its chunks with its own number, so the file shows whose batch was
      // written. The bytes go as a binary value here and as arrays of numbers in other tests; the
      // command takes both.
      for (int k = 0; k < 4; ++k) chunks.push_back(Json::binary(Bytes(kChunk, std::uint8_t(t))));
      answers[t] = call_command(
          app, "append_video_chunks",
          {{"filename", name}, {"chunks", chunks}, {"batchIndex", 0}, {"totalBatches", 1}});
    });
  }
  for (auto& thread : threads) thread.join();
  // Stays at -1 until a winner is found, which catches both a second winner and none at all.
  int taken = -1;
  for (int t = 0; t < kThreads; ++t) {
    if (answers[t].ok) {
      EXPECT_EQ(taken, -1) << "batch 0 was taken twice";
      taken = t;
    } else {
      // The losers are told that batch 1 is due, which shows that they were judged after the
      // winner had been counted, not by a stale number.
      EXPECT_EQ(answers[t].error,
                "Batch out of order for " + name + ": expected batchIndex 1, got 0");
    }
  }
  ASSERT_NE(taken, -1);
  // The whole file must be the winner's byte repeated 262144 times. A wrong length or a foreign
  // byte would mean that part of another batch got in.
  EXPECT_EQ(read_file(folder / (name + ".webm")), std::string(4 * kChunk, char(taken)));
}

TEST_F(MediaSave, FinalizeFailureTexts) {
  // No init is made for this name, so there is no file to look at and the system's text is passed
  // on.
  const std::string never = unique_media_name("never");
  auto missing = call_command(app, "finalize_video_recording_save", {{"filename", never}});
  ASSERT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "Failed to get file metadata: No such file or directory");

  const std::string empty = unique_media_name("empty");
  ASSERT_TRUE(call_command(app, "init_video_recording_save", {{"filename", empty}}).ok);
  auto answer = call_command(app, "finalize_video_recording_save", {{"filename", empty}});
  ASSERT_FALSE(answer.ok);
  // An init creates the file at once, so a save without any bytes leaves an empty one. finalize
  // reports that as a failure but does not delete the file.
  EXPECT_EQ(answer.error, "Video file was created but is empty");
  EXPECT_TRUE(fs::exists(folder / (empty + ".webm")));
}

TEST_F(MediaSave, ByteArraysAreCheckedBeforeTheBodyRuns) {
  const std::string name = unique_media_name("bad");
  struct Case {
    Json chunks;
    std::string detail;
  };
  // A chunk is a list of whole numbers from 0 to 255. The rows step just past each end, then try
  // text, a fraction and a bare number where a list belongs.
  const std::vector<Case> cases = {
      {{{1, 256}}, "invalid value: integer `256`, expected u8"},
      {{{-1}}, "invalid value: integer `-1`, expected u8"},
      {{{"a"}}, "invalid type: string \"a\", expected u8"},
      {{{1.5}}, "invalid type: floating point `1.5`, expected u8"},
      {{7}, "invalid type: integer `7`, expected a sequence"},
  };
  for (const auto& c : cases) {
    auto answer = call_command(
        app, "append_video_chunks",
        {{"filename", name}, {"chunks", c.chunks}, {"batchIndex", 0}, {"totalBatches", 1}});
    ASSERT_FALSE(answer.ok);
    // No init was made for this name, so a body that ran would answer "No save in progress".
    // Getting the argument error instead shows that the check comes first.
    EXPECT_EQ(answer.error, "invalid args `chunks` for command `append_video_chunks`: " + c.detail);
  }
  // Nor may a refused call leave a file behind.
  EXPECT_FALSE(fs::exists(folder / (name + ".webm")));

  // The arguments are named in the error, so the page learns which key is missing.
  auto no_total = call_command(app, "append_video_chunks",
                               {{"filename", name}, {"chunks", Json::array()}, {"batchIndex", 0}});
  EXPECT_EQ(no_total.error,
            "invalid args `totalBatches` for command `append_video_chunks`: command "
            "append_video_chunks missing required key totalBatches");
  // The index is read as an unsigned 32-bit number, so -1 is refused when it is read and never
  // reaches the comparison with the total.
  auto negative = call_command(
      app, "append_video_chunks",
      {{"filename", name}, {"chunks", Json::array()}, {"batchIndex", -1}, {"totalBatches", 1}});
  EXPECT_EQ(negative.error,
            "invalid args `batchIndex` for command `append_video_chunks`: invalid value: integer "
            "`-1`, expected u32");
}

TEST_F(MediaSave, SaveInOneCall) {
  const std::string name = unique_media_name("whole") + ".mp4";
  auto answer =
      call_command(app, "save_video_recording", {{"chunks", {0, 1, 2, 3}}, {"filename", name}});
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.json(), (folder / name).string());
  // The expected text is given its length because it begins with a zero byte, at which a plain
  // literal would already end.
  EXPECT_EQ(read_file(folder / name), std::string("\0\1\2\3", 4));

  // An empty list passes the argument check and fails later, with the same text that finalize
  // gives for an empty file.
  auto empty =
      call_command(app, "save_video_recording", {{"chunks", Json::array()}, {"filename", name}});
  ASSERT_FALSE(empty.ok);
  EXPECT_EQ(empty.error, "Video file was created but is empty");

  // Arguments are read in their listed order: chunks first.
  auto neither = call_command(app, "save_video_recording", Json::object());
  // With both arguments missing, just the first in the command's order is reported.
  EXPECT_EQ(neither.error,
            "invalid args `chunks` for command `save_video_recording`: command "
            "save_video_recording missing required key chunks");
}

TEST_F(MediaSave, SavesNeverWriteThroughALinkPlantedUnderTheName) {
  // The target lies outside the recordings folder and has known content, so any write that follows
  // a link can be seen.
  const fs::path victim = media_test_home() / unique_media_name("bashrc");
  write_file(victim, "keep me");
  struct Case {
    std::string command;
    Json args;
    std::string prefix;
  };
  // Both kinds are tried because a hard link looks like a regular file; a test for symbolic links
  // alone would let it pass.
  for (bool hard : {false, true}) {
    const std::string name = unique_media_name("evil");
    const fs::path planted = folder / (name + ".webm");
    // The save is under way when the link replaces its file.
    ASSERT_TRUE(call_command(app, "init_video_recording_save", {{"filename", name}}).ok);
    // The real file gives way to the link after the init. Without that init the append would stop
    // at "No save in progress" and never come to open the file.
    fs::remove(planted);
    if (hard) {
      fs::create_hard_link(victim, planted);
    } else {
      fs::create_symlink(victim, planted);
    }
    // Each command has its own prefix before the same reason, which shows at which step it
    // stopped.
    const std::vector<Case> cases = {
        {"init_video_recording_save", {{"filename", name}}, "Failed to create video file: "},
        {"append_video_chunks",
         {{"filename", name}, {"chunks", {{65, 66}}}, {"batchIndex", 0}, {"totalBatches", 1}},
         "Failed to open file for appending: "},
        {"save_video_recording",
         {{"filename", name}, {"chunks", {65, 66}}},
         "Failed to write video file: "},
    };
    for (const auto& c : cases) {
      auto answer = call_command(app, c.command, c.args);
      EXPECT_EQ(answer.error,
                c.prefix + planted.string() + " is a link; it is never written through")
          << c.command << (hard ? " (hard link)" : "");
      // Checked after each command, so a failure names the one that wrote.
      EXPECT_EQ(read_file(victim), "keep me") << c.command;
    }
  }
}

TEST_F(MediaSave, FolderFailuresCarryBothPrefixes) {
  // A file where the QuorvelAI folder should be: the recordings folder cannot be created.
  const fs::path downloads = media_test_home() / "Downloads";
  const fs::path moved = media_test_home() / "Downloads.moved";
  // The real folder is moved aside rather than deleted, because it holds the files of other tests,
  // and it is put back before the results are checked.
  fs::rename(downloads, moved);
  fs::create_directories(downloads);
  // A plain file in the place of a folder fails with "Not a directory" whoever runs the test,
  // whereas removed permissions would not stop root.
  write_file(downloads / "QuorvelAI", "not a folder");
  auto init = call_command(app, "init_video_recording_save", {{"filename", "x"}});
  auto append = call_command(
      app, "append_video_chunks",
      {{"filename", "x"}, {"chunks", Json::array()}, {"batchIndex", 0}, {"totalBatches", 1}});
  fs::remove_all(downloads);
  fs::rename(moved, downloads);
  // The phrase appears twice because the inner error already begins with it and the init command
  // adds its own prefix.
  EXPECT_EQ(init.error,
            "Failed to create recordings directory: Failed to create recordings directory: Not a "
            "directory");
  // Nothing was opened for this name either, so the folder is looked up before the save in
  // progress is.
  EXPECT_EQ(append.error,
            "Failed to get recordings directory: Failed to create recordings directory: Not a "
            "directory");
}

// A dialog double: answers as told, from another thread like the main loop would.
class ScriptedDialogs final : public platform::DialogService {
 public:
  // What the double does with a request: choose answers with the path in choice, cancel and busy
  // answer with their own kind, and drop gives no answer.
  enum class Mode { choose, cancel, drop, busy };
  Mode mode = Mode::choose;
  std::string choice;
  // The latest request as it was received, for tests that check what the dialog was asked to show.
  platform::SaveDialogRequest last;
  int opened = 0;

  void save_file(base::EventSink&, platform::SaveDialogRequest request,
                 platform::SaveDialogCallback done) override {
    last = request;
    ++opened;
    // The thread gets copies of the settings and takes over the callback. It is joined before
    // save_file returns, so the answer comes from another thread and yet the test needs no lock
    // for the double's fields.
    std::thread([mode = mode, choice = choice, done = std::move(done)]() mutable {
      using Kind = platform::SaveDialogChoice::Kind;
      // The modes exclude each other, so the callback is called at most once. With drop it is
      // destroyed along with the thread's function, and the command must notice that.
      if (mode == Mode::choose) done({Kind::chosen, choice});
      if (mode == Mode::cancel) done({Kind::cancelled, {}});
      if (mode == Mode::busy) done({Kind::busy, {}});
      // Mode::drop: the callback goes away unanswered.
    }).join();
  }
};

// Adds the scripted dialogs to the fixture. They are registered under the DialogService interface,
// so the command finds them as it would find the real service.
class MediaSaveDialog : public MediaSave {
 protected:
  void SetUp() override {
    MediaSave::SetUp();
    dialogs = std::make_shared<ScriptedDialogs>();
    app->states().manage<platform::DialogService>(dialogs);
  }
  // The default data is three bytes, which the table of answers looks for in the written file.
  Answer save(const std::string& default_name, Json data = {1, 2, 3}) {
    return call_command(app, "save_video_file_with_dialog",
                        {{"defaultFileName", default_name}, {"data", data}});
  }
  std::shared_ptr<ScriptedDialogs> dialogs;
};

TEST_F(MediaSaveDialog, ProposesAnMp4NameWithTheVideoFilter) {
  // Cancelling keeps this test from writing files; the request has been recorded by then.
  dialogs->mode = ScriptedDialogs::Mode::cancel;
  // ".mp4" is added unless the name already ends in it, in either case. Another extension is not
  // replaced: "meeting.webm" becomes "meeting.webm.mp4".
  for (auto [given, proposed] :
       std::vector<std::pair<std::string, std::string>>{{"meeting", "meeting.mp4"},
                                                        {"meeting.MP4", "meeting.MP4"},
                                                        {"meeting.mp4", "meeting.mp4"},
                                                        {"meeting.webm", "meeting.webm.mp4"}}) {
    auto answer = save(given);
    EXPECT_EQ(answer.error, "Save cancelled");
    EXPECT_EQ(dialogs->last.default_file_name, proposed);
    EXPECT_EQ(dialogs->last.filter_name, "Video");
    EXPECT_EQ(dialogs->last.extensions, std::vector<std::string>{"mp4"});
  }
}

TEST_F(MediaSaveDialog, AnswersTable) {
  const fs::path dir = media_test_home() / unique_media_name("chosen");
  fs::create_directories(dir);
  struct Case {
    ScriptedDialogs::Mode mode;
    std::string choice;
    std::string error;  // empty: written
    fs::path written = {};
  };
  const std::vector<Case> cases = {
      {ScriptedDialogs::Mode::cancel, "", "Save cancelled"},
      {ScriptedDialogs::Mode::drop, "", "Save dialog failed before a file path was selected"},
      {ScriptedDialogs::Mode::busy, "", "A save dialog is already open"},
      {ScriptedDialogs::Mode::choose, (dir / "a.mp4").string(), "", dir / "a.mp4"},
      {ScriptedDialogs::Mode::choose, (dir / "B.MP4").string(), "", dir / "B.MP4"},
      {ScriptedDialogs::Mode::choose, "file://" + dir.string() + "/with%20space.mp4", "",
       dir / "with space.mp4"},
      {ScriptedDialogs::Mode::choose, "file://localhost" + dir.string() + "/l.mp4", "",
       dir / "l.mp4"},
      {ScriptedDialogs::Mode::choose, "sftp://host/x.mp4", "Invalid file path selected"},
      {ScriptedDialogs::Mode::choose, "file://other" + dir.string() + "/x.mp4",
       "Invalid file path selected"},
      {ScriptedDialogs::Mode::choose, (dir / "c.mov").string(), "Only .mp4 files are allowed"},
      {ScriptedDialogs::Mode::choose, (dir / "noext").string(), "Only .mp4 files are allowed"},
      {ScriptedDialogs::Mode::choose, (dir / "missing" / "d.mp4").string(),
       "Failed to write file: No such file or directory"},
      {ScriptedDialogs::Mode::choose, (dir / "link.mp4").string(),
       "Failed to write file: " + (dir / "link.mp4").string() +
           " is a link; it is never written through"},
  };
  // The link needs its target before the loop runs; the table holds just the paths and reads
  // nothing.
  write_file(dir / "victim.txt", "keep me");
  fs::create_symlink(dir / "victim.txt", dir / "link.mp4");
  for (const auto& c : cases) {
    dialogs->mode = c.mode;
    dialogs->choice = c.choice;
    auto answer = save("meeting");
    if (c.error.empty()) {
      ASSERT_TRUE(answer.ok) << c.choice << ": " << answer.error;
      EXPECT_EQ(answer.value, "null");
      // The three bytes that save() sends by default.
      EXPECT_EQ(read_file(c.written), "\x01\x02\x03");
    } else {
      ASSERT_FALSE(answer.ok) << c.choice;
      EXPECT_EQ(answer.error, c.error) << c.choice;
    }
  }
  EXPECT_EQ(read_file(dir / "victim.txt"), "keep me");
  // A refused extension must stop the save before the file is created, not after.
  EXPECT_FALSE(fs::exists(dir / "c.mov"));
  EXPECT_FALSE(fs::exists(dir / "noext"));
}

// A dialog that stays open until the test answers it, as a user who walked away.
class OpenDialogs final : public platform::DialogService {
 public:
  // Keeps the callback and returns at once, so the dialog counts as open for as long as the test
  // likes.
  void save_file(base::EventSink&, platform::SaveDialogRequest,
                 platform::SaveDialogCallback done) override {
    std::lock_guard lock(m_);
    pending_.push_back(std::move(done));
    opened_.notify_all();
  }
  // Waits until at least count dialogs are open. The condition is also tested before sleeping, so
  // dialogs opened before this call are counted; false means that the limit ran out.
  bool wait_open(std::size_t count, std::chrono::seconds limit) {
    std::unique_lock lock(m_);
    return opened_.wait_for(lock, limit, [&] { return pending_.size() >= count; });
  }
  void cancel_all() {
    std::vector<platform::SaveDialogCallback> all;
    {
      std::lock_guard lock(m_);
      // The callbacks are taken out under the lock and called after it is released, so one that
      // opened another dialog could take the mutex without a deadlock.
      all.swap(pending_);
    }
    for (auto& done : all) done({platform::SaveDialogChoice::Kind::cancelled, {}});
  }

 private:
  std::mutex m_;
  std::condition_variable opened_;
  // Guarded by m_, because dialogs may be opened from one thread and cancelled from another.
  std::vector<platform::SaveDialogCallback> pending_;
};

// Receives the answer of a command that may finish on another thread and lets the test wait for it
// with a limit.
class LateResponder final : public Responder {
 public:
  // The value of a success is dropped for a fixed "ok"; a rejection keeps its error text, so the
  // test can tell them apart.
  void resolve(JsonText) override { give("ok"); }
  void reject(std::string error) override { give(std::move(error)); }
  bool wait(std::chrono::seconds limit) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, limit, [&] { return answer_.has_value(); });
  }
  // Returns a copy made under the lock, so the caller can read it while the responder is still in
  // use.
  std::optional<std::string> answer() {
    std::lock_guard lock(m_);
    return answer_;
  }

 private:
  void give(std::string text) {
    std::lock_guard lock(m_);
    answer_ = std::move(text);
    cv_.notify_all();
  }
  std::mutex m_;
  std::condition_variable cv_;
  // Stays without a value until the command has answered, which is what wait() looks for.
  std::optional<std::string> answer_;
};

TEST(MediaSaveDialogService, OpenDialogsHoldNoWorker) {
  auto app = make_media_app();
  auto dialogs = std::make_shared<OpenDialogs>();
  app->states().manage<platform::DialogService>(dialogs);
  auto dispatch = [&](const std::string& name, const Json& args) {
    // Shared between the call and the test, so the responder lives on after this function has
    // returned and the answer can arrive later.
    auto responder = std::make_shared<LateResponder>();
    Call call{name, InvokeArgs{args}, "main", app, responder};
    EXPECT_TRUE(app::dispatch_command(app::app_commands(), call));
    return responder;
  };
  std::vector<std::shared_ptr<LateResponder>> saves;
  // Four more saves than there are workers: if an open dialog held a worker, the last ones could
  // not even open and wait_open would run out of time.
  for (unsigned i = 0; i < runtime::worker_count() + 4; ++i) {
    saves.push_back(dispatch("save_video_file_with_dialog",
                             {{"defaultFileName", "x"}, {"data", Json::array({1})}}));
  }
  // Every worker would be waiting on a dialog if a dialog held one.
  ASSERT_TRUE(dialogs->wait_open(saves.size(), std::chrono::seconds(10)));
  // What this command answers does not matter, and for an unknown name it is an error; it just has
  // to be answered while the dialogs are open.
  auto other = dispatch("finalize_video_recording_save", {{"filename", unique_media_name("n")}});
  const bool answered = other->wait(std::chrono::seconds(10));
  // The dialogs are answered before the result is asserted, so a failure does not leave the test
  // with commands still pending.
  dialogs->cancel_all();
  ASSERT_TRUE(answered) << "a command waited behind the open dialogs";
  for (auto& save : saves) {
    ASSERT_TRUE(save->wait(std::chrono::seconds(10)));
    // Each save must receive its own answer once its dialog is cancelled, however long it was
    // open.
    EXPECT_EQ(save->answer(), "Save cancelled");
  }
}

TEST(MediaSaveDialogService, WithoutADialogServiceTheDialogFails) {
  auto app = make_media_app();
  auto answer = call_command(app, "save_video_file_with_dialog",
                             {{"defaultFileName", "x"}, {"data", Json::array()}});
  // A missing service gives the same text as a dialog that drops its callback, so the page has one
  // failure to handle for both.
  EXPECT_EQ(answer.error, "Save dialog failed before a file path was selected");
}

TEST(MediaNativeRecorderFlag, IsFalseBeforeAnyStart) {
  auto app = make_media_app();
  auto answer = call_command(app, "is_native_video_recording");
  ASSERT_TRUE(answer.ok);
  // The answer is the JSON text, hence "false" as a string.
  EXPECT_EQ(answer.value, "false");
}

}  // namespace
}  // namespace quorvel::test

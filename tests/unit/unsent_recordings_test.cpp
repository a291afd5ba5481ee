// The journal of takes never handed to the cloud, as the next start finds it: a take noted at
// its start and never struck off is given once, found for its upload until it is handed on, and
// forgotten when its files are gone; the journal itself survives what is written under its name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/commands.hpp"
#include "app/unsent_recordings.hpp"
#include "support/test_app.hpp"

namespace quorvel::app {
namespace {

namespace fs = std::filesystem;
using base::Take;
using base::TakeKind;

class UnsentRecordingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/quorvel-unsent-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A take of two files (an audio take) or one (a screen take), each holding a few bytes.
  Take take(const std::string& stem, TakeKind kind) const {
    Take t{kind, dir_ / (stem + (kind == TakeKind::audio ? "_loopback.wav" : ".mp4")),
           std::nullopt};
    std::ofstream(t.path) << "sound";
    if (kind == TakeKind::audio) {
      t.mic = dir_ / (stem + "_mic.wav");
      std::ofstream(*t.mic) << "voice";
    }
    return t;
  }
  fs::path journal_file() const { return dir_ / kUnsentRecordingsFile; }
  // The journal as the next start of the program reads it.
  UnsentRecordings next_start() const { return UnsentRecordings(journal_file()); }

  fs::path dir_;
};

TEST_F(UnsentRecordingsTest, ATakeNeverHandedOnIsGivenOnceAtTheNextStartAndFoundUntilHanded) {
  const Take audio = take("recording_a", TakeKind::audio);
  const Take screen = take("recording-b", TakeKind::screen);
  const Take stopped = take("recording_c", TakeKind::audio);
  {
    UnsentRecordings running(journal_file());
    running.started(audio);
    running.started(screen);
    running.started(stopped);
    running.handed(stopped.path);
  }
  struct stat st {};
  ASSERT_EQ(::stat(journal_file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  auto journal = next_start();
  EXPECT_EQ(journal.to_announce(), (std::vector<Take>{audio, screen}));
  // Given once, also to a later start; still found for its upload, by either of its files.
  EXPECT_TRUE(journal.to_announce().empty());
  EXPECT_TRUE(next_start().to_announce().empty());
  EXPECT_EQ(next_start().find(*audio.mic), audio);
  EXPECT_EQ(next_start().find(screen.path), screen);
  EXPECT_EQ(next_start().find(stopped.path), std::nullopt);
  EXPECT_EQ(next_start().find(dir_ / "elsewhere.wav"), std::nullopt);

  // Handed on by the microphone's file: the take is struck off whole.
  next_start().handed(*audio.mic);
  EXPECT_EQ(next_start().find(audio.path), std::nullopt);
  EXPECT_EQ(next_start().find(screen.path), screen);
}

// A take of this run is still recording, or its stop answered the page: neither given nor found
// until the next start.
TEST_F(UnsentRecordingsTest, ATakeOfThisRunIsLeftToTheNextStart) {
  const Take left = take("recording_a", TakeKind::audio);
  const Take running = take("recording-b", TakeKind::screen);
  next_start().started(left);
  UnsentRecordings journal(journal_file());
  journal.started(running);
  EXPECT_EQ(journal.to_announce(), (std::vector<Take>{left}));
  EXPECT_TRUE(journal.to_announce().empty());
  EXPECT_EQ(journal.find(running.path), std::nullopt);
  EXPECT_EQ(journal.find(*left.mic), left);
  EXPECT_EQ(next_start().to_announce(), (std::vector<Take>{running}));
}

TEST_F(UnsentRecordingsTest, ATakeWhoseFileWentIsForgotten) {
  const Take kept = take("recording_a", TakeKind::audio);
  const Take gone = take("recording-b", TakeKind::screen);
  {
    UnsentRecordings running(journal_file());
    running.started(kept);
    running.started(gone);
  }
  fs::remove(gone.path);
  EXPECT_EQ(next_start().to_announce(), (std::vector<Take>{kept}));
  EXPECT_EQ(next_start().find(gone.path), std::nullopt);
}

TEST_F(UnsentRecordingsTest, WhatIsNoJournalUnderItsNameCountsAsNoneAndIsReplacedNotFollowed) {
  const fs::path elsewhere = dir_ / "elsewhere.txt";
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"not JSON", [&] { std::ofstream(journal_file()) << "{takes"; }},
      {"another shape", [&] { std::ofstream(journal_file()) << R"({"takes":{"path":"x"}})"; }},
      {"a link to another file", [&] {
         std::ofstream(elsewhere) << "kept";
         fs::create_symlink(elsewhere, journal_file());
       }}};
  for (const auto& [name, plant] : cases) {
    SCOPED_TRACE(name);
    fs::remove(journal_file());
    plant();
    EXPECT_TRUE(next_start().to_announce().empty());
    const Take t = take("recording_" + std::to_string(name.size()), TakeKind::audio);
    next_start().started(t);
    EXPECT_EQ(next_start().to_announce(), (std::vector<Take>{t}));
    EXPECT_FALSE(fs::is_symlink(journal_file()));
  }
  std::ifstream in(elsewhere);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

// The journal is read once, at its first use: what is written under its name later changes
// nothing this run, and the next change replaces it with what this run knows.
TEST_F(UnsentRecordingsTest, TheRunningJournalIsReadOnceAndKeptInMemory) {
  const Take left = take("recording_a", TakeKind::audio);
  const Take later = take("recording-b", TakeKind::screen);
  next_start().started(left);
  UnsentRecordings journal(journal_file());
  EXPECT_EQ(journal.find(left.path), left);
  std::ofstream(journal_file()) << "{takes";
  EXPECT_EQ(journal.find(*left.mic), left);
  journal.started(later);
  EXPECT_EQ(next_start().find(left.path), left);
  EXPECT_EQ(journal.to_announce(), (std::vector<Take>{left}));
}

// The upload takes only a take of the journal: never another file the page names.
TEST_F(UnsentRecordingsTest, TheUploadRefusesAPathThatIsNoTakeNeverHandedOn) {
  auto app = std::make_shared<test::TestApp>();
  auto journal = std::make_shared<UnsentRecordings>(journal_file());
  app->states().manage<base::TakeJournal>(journal);
  const Take handed = take("recording_a", TakeKind::audio);
  journal->started(handed);
  journal->handed(handed.path);
  std::ofstream(dir_ / "notes.wav") << "private";
  for (const fs::path& path : {handed.path, dir_ / "notes.wav", journal_file()}) {
    auto answer = test::call_command_in(
        app_commands(), app, "upload_unsent_recording",
        {{"path", path.string()}, {"storageApiBaseUrl", "http://127.0.0.1:9"}});
    EXPECT_FALSE(answer.ok) << path;
    EXPECT_EQ(answer.error, "No recording that was never uploaded at " + path.string());
  }
  auto listed = test::call_command_in(app_commands(), app, "list_unsent_recordings", {});
  ASSERT_TRUE(listed.ok) << listed.error;
  EXPECT_EQ(listed.value, "[]");
}

}  // namespace
}  // namespace quorvel::app

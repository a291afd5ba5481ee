// Names planted by someone else never park a writer: a FIFO under the name is refused at once,
// with or without a reader on its other end, and a regular file opens as before.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/files.hpp"

namespace quorvel::platform {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder with a FIFO at planted.wav and a handle on that folder, so the
// same name can be opened both by its full path and through the folder.
class PlantedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = create_private_folder(fs::temp_directory_path(), "quorvel-files-");
    ASSERT_TRUE(dir) << dir.error();
    dir_ = *dir;
    fifo_ = dir_ / "planted.wav";
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    auto folder = Folder::open_unlinked(dir_);
    ASSERT_TRUE(folder) << folder.error().message();
    folder_.emplace(std::move(*folder));
  }
  // Runs even when SetUp stopped at a failed assertion; dir_ is then possibly empty, and removing
  // an empty path does nothing.
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  fs::path fifo_;
  std::optional<Folder> folder_;  // dir_, held open
};

TEST_F(PlantedNames, AFifoIsRefusedWithOrWithoutAReader) {
  for (const bool with_reader : {false, true}) {
    // O_NONBLOCK lets the read end open at once although nobody writes; without it this open would
    // wait for a writer and hang the test.
    const int reader = with_reader ? ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    for (const auto mode : {WriteMode::replace, WriteMode::append}) {
      auto opened = open_for_writing(fifo_, mode);
      ASSERT_FALSE(opened) << with_reader;
      // This is the text of ENXIO, which the system itself gives for a non-blocking write open of
      // a FIFO without a reader. With a reader that open would succeed, so the second pass shows
      // that the refusal depends on the kind of file.
      EXPECT_EQ(opened.error(), "No such device or address");
    }
    // The name already exists, so O_CREAT makes nothing here and 0644 has no effect.
    for (const int flags : {O_RDONLY, O_WRONLY, O_RDWR | O_CREAT}) {
      auto opened = folder_->open_file(fifo_.filename().string(), flags, 0644);
      ASSERT_FALSE(opened) << with_reader << " " << flags;
      EXPECT_EQ(opened.error(), "No such device or address");
    }
    if (reader >= 0) ::close(reader);
  }
  // create_new needs an unused name, so the FIFO being there is enough to refuse it.
  EXPECT_FALSE(open_for_writing(fifo_, WriteMode::create_new));
}

TEST_F(PlantedNames, RegularFilesAndFoldersStillOpen) {
  auto file = open_for_writing(dir_ / "take.wav", WriteMode::create_new);
  ASSERT_TRUE(file) << file.error();
  const std::uint8_t bytes[] = {1, 2, 3};
  ASSERT_TRUE(file->write_all(bytes));
  ASSERT_TRUE(file->close());
  // open_file hands back a bare descriptor that the caller must close.
  auto read = folder_->open_file("take.wav", O_RDONLY, 0);
  ASSERT_TRUE(read) << read.error();
  ::close(*read);
  auto parent = Folder::open_unlinked(dir_.parent_path());
  ASSERT_TRUE(parent) << parent.error().message();
  // A folder is not a regular file either, yet it must still open for reading.
  auto folder = parent->open_file(dir_.filename().string(), O_RDONLY, 0);
  ASSERT_TRUE(folder) << folder.error();
  ::close(*folder);
}

class PrivateFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = create_private_folder(fs::temp_directory_path(), "quorvel-private-");
    ASSERT_TRUE(dir) << dir.error();
    dir_ = *dir;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The mask drops the file type bits and keeps the permissions: a regular file's 0100600 becomes
  // 0600. stat follows links, so a link would report its target's mode.
  static unsigned mode_of(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }
  static std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The span only borrows the string's bytes, so the string must outlive it; a temporary lasts
  // until the end of the full expression that makes the call.
  static std::span<const std::uint8_t> span_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
  // Counts direct children only, dot names included, so a temporary file left beside the target
  // shows up.
  std::size_t entries() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(PrivateFiles, FoldersMadeForTheUserOnlyAndFoldersThatExistKeptAsTheyAre) {
  ASSERT_EQ(::mkdir((dir_ / "shared").c_str(), 0755), 0);
  ASSERT_TRUE(make_private_folders(dir_ / "shared" / "a" / "b"));
  EXPECT_EQ(mode_of(dir_ / "shared"), 0755u);
  EXPECT_EQ(mode_of(dir_ / "shared" / "a"), 0700u);
  EXPECT_EQ(mode_of(dir_ / "shared" / "a" / "b"), 0700u);
  // A folder that is already there counts as success.
  ASSERT_TRUE(make_private_folder(dir_ / "shared" / "a" / "b"));
  ASSERT_TRUE(make_private_folder(dir_ / "one"));
  EXPECT_EQ(mode_of(dir_ / "one"), 0700u);

  std::ofstream(dir_ / "a-file") << "x";
  // A plain file in the way is an error both as the last name and as a parent, and both functions
  // report it alike.
  for (const auto& under_a_file : {dir_ / "a-file", dir_ / "a-file" / "below"}) {
    auto single = make_private_folder(under_a_file);
    auto every = make_private_folders(under_a_file);
    ASSERT_FALSE(single) << under_a_file;
    ASSERT_FALSE(every) << under_a_file;
    EXPECT_EQ(single.error(), std::errc::not_a_directory) << under_a_file;
    EXPECT_EQ(every.error(), std::errc::not_a_directory) << under_a_file;
  }
}

TEST_F(PrivateFiles, ReplaceGivesTheNewBytesAndModeAndLeavesNothingBeside) {
  const fs::path target = dir_ / "auth_tokens.json";
  // The second pass replaces the first one's file, so a mode carried over from the old file would
  // show as 0600 instead of 0751.
  for (const unsigned mode : {0600u, 0751u}) {
    const std::string text = "bytes for mode " + std::to_string(mode);
    auto replaced = replace_file_atomically(target, span_of(text), ".auth_tokens.json.", mode);
    ASSERT_TRUE(replaced) << replaced.error().error.message();
    EXPECT_EQ(bytes_of(target), text);
    EXPECT_EQ(mode_of(target), mode);
    EXPECT_EQ(entries(), 1u);
  }
}

TEST_F(PrivateFiles, AFailedReplaceNamesItsStepAndLeavesNoTemporaryFile) {
  fs::create_directories(dir_ / "a-folder" / "inside");
  const struct {
    fs::path target;
    ReplaceStep step;
    // A missing parent leaves nowhere to create the temporary file. A folder as target fails only
    // at the rename, when the temporary file already exists and has to be removed.
    std::errc error;
  } cases[] = {
      {dir_ / "missing" / "file", ReplaceStep::create, std::errc::no_such_file_or_directory},
      {dir_ / "a-folder", ReplaceStep::rename, std::errc::is_a_directory},
  };
  for (const auto& c : cases) {
    auto replaced = replace_file_atomically(c.target, span_of("new"), ".next.", 0600);
    ASSERT_FALSE(replaced) << c.target;
    EXPECT_EQ(replaced.error().step, c.step) << c.target;
    EXPECT_EQ(replaced.error().error, c.error) << c.target;
  }
  // The single entry is a-folder itself.
  EXPECT_EQ(entries(), 1u);
  EXPECT_TRUE(fs::is_directory(dir_ / "a-folder" / "inside"));
}

TEST_F(PrivateFiles, ReadsAtThePositionOrAtAnOffsetThatLeavesThePositionAlone) {
  std::ofstream(dir_ / "take.wav", std::ios::binary) << "abcdef";
  auto file = ReadFile::open((dir_ / "take.wav").string());
  ASSERT_TRUE(file) << file.error();
  char buffer[4];
  // Three bytes from offset 2 of "abcdef" are "cde". Had this moved the position to 5, the loop
  // below would collect only "f".
  auto at = read_some_at(file->fd(), {buffer, 3}, 2);
  ASSERT_TRUE(at);
  EXPECT_EQ(std::string(buffer, *at), "cde");
  // The plain reads start where the file was opened and go on to its end.
  std::string read;
  for (;;) {
    // A read may return fewer bytes than the buffer holds, so the pieces are joined until 0 marks
    // the end.
    auto got = read_some(file->fd(), buffer);
    ASSERT_TRUE(got);
    if (*got == 0) break;
    read.append(buffer, *got);
  }
  EXPECT_EQ(read, "abcdef");
  // Offset 6 is exactly the file's size: that is an empty read, not a failure.
  auto past_end = read_some_at(file->fd(), buffer, 6);
  ASSERT_TRUE(past_end);
  EXPECT_EQ(*past_end, 0u);

  // A failure hands on the system's error number.
  auto parent = Folder::open_unlinked(dir_.parent_path());
  ASSERT_TRUE(parent) << parent.error().message();
  auto folder = parent->open_file(dir_.filename().string(), O_RDONLY, 0);
  ASSERT_TRUE(folder) << folder.error();
  // An open folder is a valid descriptor that cannot be read as bytes, giving EISDIR; -1 is no
  // descriptor at all, giving EBADF.
  for (const int fd : {*folder, -1}) {
    auto plain = read_some(fd, buffer);
    auto placed = read_some_at(fd, buffer, 0);
    ASSERT_FALSE(plain) << fd;
    ASSERT_FALSE(placed) << fd;
    EXPECT_EQ(plain.error(), fd < 0 ? EBADF : EISDIR) << fd;
    EXPECT_EQ(placed.error(), fd < 0 ? EBADF : EISDIR) << fd;
  }
  ::close(*folder);
}

}  // namespace
}  // namespace quorvel::platform

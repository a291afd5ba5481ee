// Names planted by someone else never park a writer: a FIFO under the name is refused at once,
// with or without a reader on its other end, and a regular file opens as before.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.hpp"

namespace quorvel::platform {
namespace {

namespace fs = std::filesystem;

class PlantedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = create_private_folder(fs::temp_directory_path(), "quorvel-files-");
    ASSERT_TRUE(dir) << dir.error();
    dir_ = *dir;
    fifo_ = dir_ / "planted.wav";
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  fs::path fifo_;
};

TEST_F(PlantedNames, AFifoIsRefusedWithOrWithoutAReader) {
  for (const bool with_reader : {false, true}) {
    const int reader = with_reader ? ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    for (const auto mode : {WriteMode::replace, WriteMode::append}) {
      auto opened = open_for_writing(fifo_, mode);
      ASSERT_FALSE(opened) << with_reader;
      EXPECT_EQ(opened.error(), "No such device or address");
    }
    for (const int flags : {O_RDONLY, O_WRONLY, O_RDWR | O_CREAT}) {
      auto opened = open_file(fifo_, flags, 0644);
      ASSERT_FALSE(opened) << with_reader << " " << flags;
      EXPECT_EQ(opened.error(), "No such device or address");
    }
    if (reader >= 0) ::close(reader);
  }
  EXPECT_FALSE(open_for_writing(fifo_, WriteMode::create_new));
}

TEST_F(PlantedNames, RegularFilesAndFoldersStillOpen) {
  auto file = open_for_writing(dir_ / "take.wav", WriteMode::create_new);
  ASSERT_TRUE(file) << file.error();
  const std::uint8_t bytes[] = {1, 2, 3};
  ASSERT_TRUE(file->write_all(bytes));
  ASSERT_TRUE(file->close());
  auto read = open_file(dir_ / "take.wav", O_RDONLY, 0);
  ASSERT_TRUE(read) << read.error();
  ::close(*read);
  auto folder = open_file(dir_, O_RDONLY, 0);
  ASSERT_TRUE(folder) << folder.error();
  ::close(*folder);
}

}  // namespace
}  // namespace quorvel::platform

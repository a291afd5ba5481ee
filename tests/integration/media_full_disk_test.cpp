// The video saves on a disk that fills up: a small tmpfs mounted over the recordings folder for
// the length of one test (we run as root; where mounting is refused the tests are skipped).
#include <filesystem>

#include <gtest/gtest.h>

#include "support/small_disk.hpp"
#include "unit/media_test_env.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::string_view kNoSpace = "No space left on device";

// `size` bytes of a pattern that differs from one `seed` to the next.
Bytes pattern(std::size_t size, std::uint8_t seed) {
  Bytes out(size);
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
  return out;
}

std::string as_text(const Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

class MediaFullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    app = make_media_app();
    folder = media_recordings_folder();
    ASSERT_FALSE(folder.empty());
    auto mounted = SmallDisk::mount(folder, 4 * kMiB);
    if (!mounted) GTEST_SKIP() << "cannot mount a tmpfs here: " << mounted.error();
    disk = std::move(*mounted);
  }

  // Takes all but `free_bytes` of the disk with a file of its own.
  void leave_free(std::size_t free_bytes) { ASSERT_TRUE(disk->fill_leaving(free_bytes)); }
  fs::path filler() const { return disk->filler_path(); }

  Answer append(const std::string& name, std::uint32_t index, std::uint32_t total,
                const Bytes& bytes) {
    Json chunks = Json::array({Json::binary(bytes)});
    return call_command(
        app, "append_video_chunks",
        {{"filename", name}, {"chunks", chunks}, {"batchIndex", index}, {"totalBatches", total}});
  }

  // The names in the folder apart from the filler.
  std::vector<std::string> names_in_folder() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path() != filler()) out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  std::shared_ptr<TestApp> app;
  fs::path folder;
  std::unique_ptr<SmallDisk> disk;
};

TEST_F(MediaFullDisk, ARefusedBatchLeavesNoBytesAndItsRetryGivesTheExactFile) {
  const std::string name = "take.webm";
  const Bytes first = pattern(kMiB, 1);
  const Bytes second = pattern(kMiB, 2);
  leave_free(kMiB + kMiB / 2);
  ASSERT_TRUE(call_command(app, "init_video_recording_save", {{"filename", name}}).ok);
  ASSERT_TRUE(append(name, 0, 1, first).ok);

  // The second batch fits only in part.
  auto refused = append(name, 1, 2, second);
  ASSERT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "Failed to write chunk: " + std::string(kNoSpace));
  EXPECT_EQ(fs::file_size(folder / name), kMiB) << "the refused batch left bytes behind";

  // The page tries the same batch again once there is room.
  disk->free_filler();
  auto retried = append(name, 1, 2, second);
  ASSERT_TRUE(retried.ok) << retried.error;
  auto done = call_command(app, "finalize_video_recording_save", {{"filename", name}});
  ASSERT_TRUE(done.ok) << done.error;
  EXPECT_EQ(fs::file_size(folder / name), 2 * kMiB);
  EXPECT_TRUE(read_file(folder / name) == as_text(first) + as_text(second));
}

TEST_F(MediaFullDisk, AOneCallSaveThatDoesNotFitLeavesNoFileAndTheEarlierOneUnchanged) {
  struct Case {
    const char* what;
    std::string earlier;  // empty: no file under the name before
  };
  const std::vector<Case> cases = {
      {"no earlier file", ""},
      {"an earlier take", "earlier take"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = unique_media_name("whole") + ".mp4";
    if (!c.earlier.empty()) write_file(folder / name, c.earlier);
    leave_free(kMiB / 2);
    auto answer = call_command(app, "save_video_recording",
                               {{"chunks", Json::binary(pattern(kMiB, 3))}, {"filename", name}});
    ASSERT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, "Failed to write video file: " + std::string(kNoSpace));
    if (c.earlier.empty()) {
      EXPECT_EQ(names_in_folder(), std::vector<std::string>{});
    } else {
      EXPECT_EQ(names_in_folder(), std::vector<std::string>{name});
      EXPECT_EQ(fs::file_size(folder / name), c.earlier.size());
      EXPECT_TRUE(read_file(folder / name) == c.earlier) << "the earlier file changed";
    }

    // With room again the same save lands whole.
    disk->free_filler();
    auto saved = call_command(app, "save_video_recording",
                              {{"chunks", Json::binary(pattern(kMiB, 3))}, {"filename", name}});
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_TRUE(read_file(folder / name) == as_text(pattern(kMiB, 3)));
    EXPECT_EQ(names_in_folder(), std::vector<std::string>{name});
    fs::remove(folder / name);
  }
}

}  // namespace
}  // namespace quorvel::test

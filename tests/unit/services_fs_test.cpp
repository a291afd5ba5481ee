// The file service as the page calls it: a replace on a full disk keeps the earlier file, a folder
// swapped for a link while writes run never carries one outside the user's folders, and a path
// with a NUL in it is refused rather than cut short.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fakes/service_host.hpp"
#include "support/small_disk.hpp"
#include "unit/media_test_env.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;

// Drives the file service through call_service as the page would, then looks at the real file
// system to see what each call left behind. The fixture supplies a host and a Downloads folder;
// each test adds a uniquely named folder below it. Whole-file writes are repeated in three content
// forms, which must all behave alike. Besides the answers, the tests compare complete folder
// listings, so a leftover temporary file or a write that landed elsewhere also fails them.
constexpr std::size_t kKiB = 1024;

// Makes repeatable bytes. Since 7 * 256 is a multiple of 256, the i * 7 part alone would repeat
// every 256 bytes; i / 251 shifts it, so blocks in the wrong place show up. For seed 1, byte 0 is
// 1 and byte 251 is 1757 + 1 + 1 = 1759, cut to 223. Seeds 1 and 2 differ at every position.
std::string pattern(std::size_t size, int seed) {
  std::string out(size, '\0');
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 7 + i / 251 + seed));
  return out;
}

// The loop variable is unsigned so that bytes from 128 up become numbers such as 255; a signed
// char would turn them into negative ones.
Json byte_array(const std::string& bytes) {
  Json out = Json::array();
  for (const unsigned char b : bytes) out.push_back(b);
  return out;
}

Json binary(const std::string& bytes) {
  return Json::binary(Bytes(bytes.begin(), bytes.end()));
}

// Uses lstat, so a link would report its own mode and not that of its target. The mask keeps the
// permission, set-id and sticky bits and drops the file type.
unsigned mode_of(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The mask can only be read by setting it, so it is set to 0 and put back at once. It belongs to
// the whole process: no other thread should create files between the two calls.
unsigned current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Sorted because directory iteration has no fixed order. Hidden entries are listed too, which is
// what lets callers detect leftovers.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    out.push_back(entry.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// GoogleTest builds a new fixture for each test, so the host is never shared, but the folders on
// disk can outlast a test. That is why tests put their files under unique names.
class FileService : public ::testing::Test {
 protected:
  void SetUp() override {
    home = media_test_home();
    downloads = home / "Downloads";
    fs::create_directories(downloads);
  }
  Answer call(const std::string& op, const Json& args) {
    return call_service(app, "plugin:fs|" + op, args);
  }

  std::shared_ptr<ServiceHostApp> app = std::make_shared<ServiceHostApp>();
  fs::path home;
  fs::path downloads;
};

// How the page writes a whole file: the JSON form of bytes, the bytes as the byte path hands them
// over, or text.
struct WriteForm {
  const char* what;
  const char* op;
  // A plain function pointer, which a lambda converts to only while it captures nothing.
  Json (*contents)(const std::string&);
};

const WriteForm kWriteForms[] = {
    {"bytes in the JSON form", "write_file", byte_array},
    {"bytes of the byte path", "write_file", binary},
    {"text", "write_text_file", [](const std::string& bytes) { return Json(bytes); }},
};

TEST_F(FileService, AReplaceThatDoesNotFitKeepsTheEarlierFileByteForByte) {
  auto disk = SmallDisk::mount(downloads / unique_media_name("disk"), 2048 * kKiB);
  // Mounting may be refused by the environment, which says nothing about the service, so the test
  // is skipped and not failed.
  if (!disk) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.error();
  const fs::path folder = (*disk)->path();
  for (const auto& form : kWriteForms) {
    SCOPED_TRACE(form.what);
    const fs::path target = folder / "notes.bin";
    const std::string earlier = pattern(300 * kKiB, 1);
    write_file(target, earlier);
    ::chmod(target.c_str(), 0640);
    const std::string larger = pattern(600 * kKiB, 2);
    // Emptying the earlier file first would make room enough: the write must not count on it.
    ASSERT_TRUE((*disk)->fill_leaving(64 * kKiB));

    auto refused = call(form.op, {{"path", target.string()}, {"contents", form.contents(larger)}});
    ASSERT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "failed to write " + target.string() + ": No space left on device");
    // Compared inside EXPECT_TRUE so that a failure does not print hundreds of kilobytes.
    EXPECT_TRUE(read_file(target) == earlier) << "the earlier file changed";
    // 0640 was set by hand and differs from the 0644 of a newly created file, so a replacement
    // that forgot to copy the mode would be noticed.
    EXPECT_EQ(mode_of(target), 0640u);
    // Only the filler and the target may remain: the refused write has to remove whatever it had
    // written so far.
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"filler", "notes.bin"}));

    // With room again the same write replaces it whole, and the file keeps its mode.
    (*disk)->free_filler();
    auto written = call(form.op, {{"path", target.string()}, {"contents", form.contents(larger)}});
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_TRUE(read_file(target) == larger);
    EXPECT_EQ(mode_of(target), 0640u);
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"notes.bin"});
    fs::remove(target);
  }
}

TEST_F(FileService, AReplacePutsANewFileUnderTheNameAndAnAppendWritesIntoTheFileItself) {
  const fs::path folder = downloads / unique_media_name("replace");
  fs::create_directories(folder);
  const fs::path target = folder / "live-transcript.txt";
  // Reads from offset 0 without moving the descriptor's position, so each call sees the contents
  // from the start. The 32-byte buffer exceeds the longest text used, "one two", and a failed read
  // gives an empty string.
  const auto held_bytes = [](int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  };
  for (const auto& form : kWriteForms) {
    SCOPED_TRACE(form.what);
    auto created = call(form.op, {{"path", target.string()}, {"contents", form.contents("one")}});
    ASSERT_TRUE(created.ok) << created.error;
    // With a umask of 022 this expects 0644, with 077 it expects 0600.
    EXPECT_EQ(mode_of(target), 0644u & ~current_umask());
    // A reader that holds the file open sees what an append adds, and keeps the earlier bytes
    // whole when a replace comes.
    const int held = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    auto appended =
        call(form.op,
             {{"path", target.string()}, {"contents", form.contents(" two")}, {"append", true}});
    ASSERT_TRUE(appended.ok) << appended.error;
    EXPECT_EQ(held_bytes(held), "one two");
    auto replaced = call(form.op, {{"path", target.string()}, {"contents", form.contents("new")}});
    ASSERT_TRUE(replaced.ok) << replaced.error;
    EXPECT_EQ(read_file(target), "new");
    // The name now reads "new" while the open descriptor still reads "one two", so the replace put
    // another file under the name. Truncating and rewriting in place would have changed what the
    // reader sees.
    EXPECT_EQ(held_bytes(held), "one two");
    ::close(held);
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"live-transcript.txt"});
    fs::remove(target);
  }
}

TEST_F(FileService, AFolderSwappedForALinkWhileWritesRunNeverLeadsOutside) {
  // Placed beside the home folder, not in it, so no pattern under $HOME or its subfolders covers
  // it.
  const fs::path outside = home.parent_path() / unique_media_name("quorvel-outside");
  fs::create_directories(outside);
  // The folder and a link to outside trade names as fast as they can while the page writes into
  // the folder by its name.
  const fs::path folder = downloads / unique_media_name("swapped");
  const fs::path link = downloads / unique_media_name("swapped-link");
  fs::create_directories(folder);
  fs::create_directory_symlink(outside, link);
  // Opened before the swapping starts, so the descriptor refers to the real folder for good. The
  // path under /proc/self/fd then reaches it whichever name it carries at the moment.
  const int held = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  const fs::path held_folder = "/proc/self/fd/" + std::to_string(held);
  std::atomic<bool> stop{false};
  // RENAME_EXCHANGE trades the two names in one step, so neither is ever absent and a write cannot
  // fail just because the folder is missing. From here to the join, use EXPECT and not ASSERT: an
  // early return would destroy a running thread object, which ends the program.
  std::thread swapper([&] {
    while (!stop) ::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
  });

  struct Case {
    const char* what;
    std::string op;
    Json (*args)(const std::string& path);
  };
  const Case cases[] = {
      {"replace of bytes", "write_file",
       [](const std::string& p) {
         return Json{{"path", p}, {"contents", {1, 2, 3}}};
       }},
      {"append of bytes", "write_file",
       [](const std::string& p) {
         return Json{{"path", p}, {"contents", {1, 2, 3}}, {"append", true}};
       }},
      {"replace of text", "write_text_file",
       [](const std::string& p) {
         return Json{{"path", p}, {"contents", "x"}};
       }},
      {"append of text", "write_text_file",
       [](const std::string& p) {
         return Json{{"path", p}, {"contents", "x"}, {"append", true}};
       }},
      {"a folder", "mkdir",
       [](const std::string& p) {
         return Json{{"path", p}};
       }},
      {"folders", "mkdir",
       [](const std::string& p) {
         return Json{{"path", p + "/below"}, {"recursive", true}};
       }},
      {"an opened file", "open",
       [](const std::string& p) {
         return Json{{"path", p}, {"options", {{"write", true}, {"create", true}}}};
       }},
  };
  constexpr int kRuns = 300;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.what);
    // The stem keeps the cases apart, since all of them write into the same folder: run 17 of the
    // third case is "case2-17".
    const std::string stem = "case" + std::to_string(k) + "-";
    std::vector<std::string> written;
    for (int i = 0; i < kRuns; ++i) {
      const std::string name = stem + std::to_string(i);
      const Json args = c.args((folder / name).string());
      auto answer = call(c.op, args);
      if (answer.ok) {
        written.push_back(name);
      } else {
        // Losing the race may only show as this refusal; any other error text fails the test.
        EXPECT_EQ(answer.error, "forbidden path: " + args["path"].get<std::string>());
      }
    }
    EXPECT_EQ(names_in(outside), std::vector<std::string>{})
        << written.size() << " of " << kRuns << " answered as written";
    // Emptied so that an escape in one case is not reported again for the next.
    for (const auto& name : names_in(outside)) fs::remove_all(outside / name);
    // Each write that answered landed in the folder, whichever name it holds now.
    std::vector<std::string> landed;
    for (const auto& name : names_in(held_folder)) {
      if (name.starts_with(stem)) landed.push_back(name);
    }
    // Names were added in run order, but the listing is sorted as text, where "case0-10" comes
    // before "case0-2".
    std::sort(written.begin(), written.end());
    EXPECT_EQ(landed, written);
  }
  stop = true;
  swapper.join();
  ::close(held);
  std::error_code ec;
  // Either name may hold the link by now. Removing a link leaves its target alone, so the order
  // does not matter, and the error code keeps a failed cleanup from throwing.
  for (const auto& made : {folder, link, outside}) fs::remove_all(made, ec);
}

TEST_F(FileService, APathWithANulIsRefusedAndNothingIsMade) {
  const fs::path folder = downloads / unique_media_name("nul");
  fs::create_directories(folder);
  // The length is given because a plain C string would end at the NUL. Cut short there, the path
  // would name a file "nul" that the scope permits.
  const std::string path = (folder / "nul").string() + std::string("\0.txt", 5);
  const std::pair<std::string, Json> calls[] = {
      {"write_file", {{"path", path}, {"contents", {1, 2, 3}}}},
      {"write_text_file", {{"path", path}, {"contents", "x"}}},
      {"write_text_file", {{"path", path}, {"contents", "x"}, {"append", true}}},
      {"mkdir", {{"path", path}}},
      {"open", {{"path", path}, {"options", {{"write", true}, {"create", true}}}}},
      {"exists", {{"path", path}}},
  };
  for (const auto& [op, args] : calls) {
    SCOPED_TRACE(op + " " + args.dump());
    auto answer = call(op, args);
    ASSERT_FALSE(answer.ok);
    // Both sides are full strings, so the comparison covers the NUL and the ".txt" after it. For
    // exists this also means a refusal and not an answer of false.
    EXPECT_EQ(answer.error, "forbidden path: " + path);
  }
  EXPECT_EQ(names_in(folder), std::vector<std::string>{});
}

}  // namespace
}  // namespace quorvel::test

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>

#include "telemetry/log_file.hpp"

namespace quorvel::telemetry {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

system_clock::time_point day(int y, unsigned m, unsigned d, int hour = 12) {
  return sys_days{year{y} / month{m} / d} + hours{hour};
}

struct TempDir {
  TempDir() {
    char tmpl[] = "/tmp/quorvel-logs-XXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(path)) out.insert(e.path().filename().string());
    return out;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path path;
};

TEST(DailyLogFile, NamedByTheUtcDate) {
  EXPECT_EQ(daily_log_name(day(2025, 3, 7)), "qai.2025-03-07.log");
  EXPECT_EQ(daily_log_name(sys_days{year{2025} / 12 / 31} + hours{23} + minutes{59} + seconds{59}),
            "qai.2025-12-31.log");
  EXPECT_EQ(daily_log_name(sys_days{year{2026} / 1 / 1}), "qai.2026-01-01.log");
}

TEST(DailyLogFile, LinesGoToTheFileOfTheirDay) {
  TempDir dir;
  auto file = DailyLogFile::open(dir.path, day(2025, 3, 7, 23));
  ASSERT_TRUE(file) << file.error();
  (*file)->write("late\n", day(2025, 3, 7, 23));
  (*file)->write("after midnight\n", day(2025, 3, 8, 0));
  (*file)->flush();
  EXPECT_EQ(dir.read("qai.2025-03-07.log"), "late\n");
  EXPECT_EQ(dir.read("qai.2025-03-08.log"), "after midnight\n");
  EXPECT_EQ(fs::status(dir.path / "qai.2025-03-08.log").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DailyLogFile, EightDaysOfUseWithGapsKeepTheSevenNewest) {
  TempDir dir;
  // Files that are not ours stay whatever their names look like.
  for (const char* other :
       {"notes.txt", "qai.log", "qai.2020-01-01.log.bak", "xqai.2020-01-01.log"}) {
    std::ofstream(dir.path / other) << "x";
  }
  const std::vector<system_clock::time_point> used = {
      day(2025, 2, 26), day(2025, 2, 27), day(2025, 3, 1),  day(2025, 3, 2),
      day(2025, 3, 5),  day(2025, 3, 9),  day(2025, 3, 10), day(2025, 3, 14)};
  // Each day is a new start of the program.
  for (const auto& when : used) {
    auto file = DailyLogFile::open(dir.path, when);
    ASSERT_TRUE(file);
    (*file)->write("line\n", when);
  }
  EXPECT_EQ(dir.names(),
            (std::set<std::string>{"qai.2025-02-27.log", "qai.2025-03-01.log", "qai.2025-03-02.log",
                                   "qai.2025-03-05.log", "qai.2025-03-09.log", "qai.2025-03-10.log",
                                   "qai.2025-03-14.log", "notes.txt", "qai.log",
                                   "qai.2020-01-01.log.bak", "xqai.2020-01-01.log"}));

  // The same within one run that crosses days.
  TempDir running;
  auto file = DailyLogFile::open(running.path, used.front());
  ASSERT_TRUE(file);
  for (const auto& when : used) (*file)->write("line\n", when);
  auto names = running.names();
  EXPECT_EQ(names.size(), 7u);
  EXPECT_FALSE(names.contains("qai.2025-02-26.log"));
  EXPECT_TRUE(names.contains("qai.2025-03-14.log"));
}

TEST(DailyLogFile, OpeningFailsWhenTheFolderIsMissing) {
  TempDir dir;
  auto file = DailyLogFile::open(dir.path / "missing", day(2025, 3, 7));
  EXPECT_FALSE(file);
}

// A sink that holds the writer thread inside its first write until released.
struct GatedSink final : LineSink {
  std::promise<void> entered;
  std::shared_future<void> release;
  std::vector<std::string>* lines;
  bool first = true;
  GatedSink(std::shared_future<void> r, std::vector<std::string>* out)
      : release(std::move(r)), lines(out) {}
  void write(std::string_view line, system_clock::time_point) override {
    if (first) {
      first = false;
      entered.set_value();
      release.wait();
    }
    lines->emplace_back(line);
  }
  void flush() override {}
};

TEST(LogWriter, AFullQueueDropsLinesInsteadOfBlocking) {
  std::promise<void> release;
  std::vector<std::string> written;
  auto sink = std::make_unique<GatedSink>(release.get_future().share(), &written);
  auto entered = sink->entered.get_future();
  LogWriter writer(std::move(sink), 4);

  ASSERT_TRUE(writer.try_write("held\n", {}));
  ASSERT_EQ(entered.wait_for(seconds(10)), std::future_status::ready);
  // The writer is stuck; the queue takes four more and refuses the rest at once.
  int accepted = 0;
  for (int i = 0; i < 10; ++i) accepted += writer.try_write(std::to_string(i) + "\n", {}) ? 1 : 0;
  EXPECT_EQ(accepted, 4);
  EXPECT_EQ(writer.dropped(), 6u);
  EXPECT_FALSE(writer.flush(milliseconds(50)));

  release.set_value();
  ASSERT_TRUE(writer.flush(seconds(10)));
  EXPECT_EQ(written, (std::vector<std::string>{"held\n", "0\n", "1\n", "2\n", "3\n"}));
}

TEST(LogWriter, WritesQueuedLinesBeforeStopping) {
  TempDir dir;
  auto file = DailyLogFile::open(dir.path, system_clock::now());
  ASSERT_TRUE(file);
  {
    LogWriter writer(std::move(*file));
    for (int i = 0; i < 1000; ++i)
      writer.try_write("line " + std::to_string(i) + "\n", system_clock::now());
  }
  std::string all;
  for (const auto& name : dir.names()) all += dir.read(name);
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1000);
  EXPECT_NE(all.find("line 999\n"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::telemetry

// The user's error-reporting switch as the core keeps it: the page's call stores it in the app
// data folder, and the next start reads it before the reports are set up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/commands.hpp"
#include "support/test_app.hpp"
#include "telemetry/error_reporting.hpp"
#include "telemetry/reporting_switch.hpp"

namespace quorvel::telemetry {
namespace {

namespace fs = std::filesystem;

// A data home of its own and an address to report to, both put back afterwards.
class ReportingSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/quorvel-switch-XXXXXX";
    home_ = ::mkdtemp(tmpl);
    saved_home_ = read_env("XDG_DATA_HOME");
    saved_dsn_ = read_env("SENTRY_DSN");
    ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
    ::setenv("SENTRY_DSN", "http://publickey@127.0.0.1:9/42", 1);
    folder_ = home_ / "QuorvelAI";
  }
  void TearDown() override {
    restore("XDG_DATA_HOME", saved_home_);
    restore("SENTRY_DSN", saved_dsn_);
    fs::remove_all(home_);
  }
  static std::optional<std::string> read_env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  void write_switch(const std::string& text) const {
    fs::create_directories(folder_);
    std::ofstream(folder_ / kErrorReportingSwitchFile) << text;
  }
  test::Answer set_switch(const base::Json& args) const {
    return test::call_command_in(app::app_commands(), app_, "set_error_reporting_enabled", args);
  }

  fs::path home_;
  fs::path folder_;
  std::optional<std::string> saved_home_;
  std::optional<std::string> saved_dsn_;
  std::shared_ptr<test::TestApp> app_ = std::make_shared<test::TestApp>();
};

TEST_F(ReportingSwitch, OnlyAStoredFalseSwitchesReportingOff) {
  EXPECT_TRUE(error_reporting_switched_on()) << "nothing stored yet";
  for (const auto& [text, on] : std::vector<std::pair<std::string, bool>>{
           {"false", false}, {"true", true}, {"False", true}, {"", true}, {"false\n", true}}) {
    write_switch(text);
    EXPECT_EQ(error_reporting_switched_on(), on) << '"' << text << '"';
  }
}

TEST_F(ReportingSwitch, ALinkPlantedUnderTheNameIsNotFollowed) {
  const fs::path elsewhere = home_ / "elsewhere";
  std::ofstream(elsewhere) << "false";
  fs::create_directories(folder_);
  fs::create_symlink(elsewhere, folder_ / kErrorReportingSwitchFile);
  EXPECT_TRUE(error_reporting_switched_on());
}

TEST_F(ReportingSwitch, ThePagesCallIsReadAtTheNextStart) {
  auto off = set_switch({{"enabled", false}});
  ASSERT_TRUE(off.ok) << off.error;
  EXPECT_EQ(off.value, "null");
  EXPECT_EQ(fs::status(folder_ / kErrorReportingSwitchFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(error_reporting_switched_on());
  EXPECT_FALSE(init_error_reporting()) << "a valid address, but the user said no";

  auto on = set_switch({{"enabled", true}});
  ASSERT_TRUE(on.ok) << on.error;
  EXPECT_TRUE(error_reporting_switched_on());
}

TEST_F(ReportingSwitch, AMissingOrWrongArgumentIsRefusedAndChangesNothing) {
  write_switch("false");
  for (const auto& args : {base::Json::object(), base::Json{{"enabled", "no"}}}) {
    auto answer = set_switch(args);
    EXPECT_FALSE(answer.ok) << args.dump();
  }
  EXPECT_FALSE(error_reporting_switched_on());
}

}  // namespace
}  // namespace quorvel::telemetry

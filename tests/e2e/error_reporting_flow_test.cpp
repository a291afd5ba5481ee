// The core's error reports follow the switch on the settings screen from the next start: each
// start of the program logs one error (the automation probe) with the address of a fake
// ingestion server on 127.0.0.1 set; it is reported while the switch is on, and not at the start
// after the user switched it off.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "e2e/local_cloud_session.hpp"
#include "fakes/ingest_server.hpp"
#include "fakes/update_feed.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;

constexpr const char* kSwitch = "button[role=switch][aria-label='Send crash and error reports']";
constexpr const char* kLoggedError = "probe upload failed";

class ErrorReportingFlow : public LocalCloudSession {
 protected:
  void SetUp() override {
    program_environment_ = {"XDG_DATA_HOME=" + data_.path(), "SENTRY_DSN=" + ingest_.dsn(),
                            std::string("QUORVEL_AUTOMATION_PROBE=error-event")};
    LocalCloudSession::SetUp();
  }

  // The switch on the Privacy & security tab, flipped to `on` through a click.
  void switch_reports(bool on) {
    ASSERT_NO_FATAL_FAILURE(go_to("/settings"));
    ASSERT_NO_FATAL_FAILURE(click_once_clickable("[data-testid=settings-tab-security]"));
    const std::string checked =
        "document.querySelector(\"" + std::string(kSwitch) + "\")?.getAttribute('aria-checked')";
    ASSERT_EQ(wait_for_page(checked, on ? "false" : "true"), on ? "false" : "true");
    ASSERT_NO_FATAL_FAILURE(click_once_clickable(kSwitch));
    ASSERT_EQ(wait_for_page(checked, on ? "true" : "false"), on ? "true" : "false");
    // What the core reads at its next start.
    const std::string file = data_.file("QuorvelAI/error-reporting-enabled");
    EXPECT_TRUE(wait_until([&] { return file_bytes(file) == (on ? "true" : "false"); }, 10s))
        << file << " holds \"" << file_bytes(file) << "\"";
  }

  // The run's log holds the probe's error.
  bool logged_the_error() {
    return wait_until(
        [&] { return file_bytes(session_->log_path()).find(kLoggedError) != std::string::npos; },
        60s);
  }

  ScratchDir data_;
  IngestServer ingest_;
};

TEST_F(ErrorReportingFlow, NoReportAtTheStartAfterTheSwitchWentOff) {
  // Reports are on until the user says otherwise: this start's error goes out.
  ASSERT_TRUE(ingest_.wait_for(1, 60s)) << "the error of a start with reports on was not reported";
  ASSERT_NO_FATAL_FAILURE(open_the_library());
  ASSERT_NO_FATAL_FAILURE(switch_reports(false));

  // Switched off: the next start logs its error and reports nothing, up to its end (when what
  // is queued goes out). What this run reported is all in once it has ended.
  session_.reset();
  const std::size_t before = ingest_.count();
  ASSERT_NO_FATAL_FAILURE(restart_program());
  ASSERT_TRUE(logged_the_error()) << "the probe's error was never logged";
  // Still signed in from the run before.
  ASSERT_EQ(wait_for_page("location.pathname", "/dashboard", 60s), "/dashboard");
  ASSERT_NO_FATAL_FAILURE(switch_reports(true));
  session_.reset();
  EXPECT_EQ(ingest_.count(), before) << "reported while switched off";

  // Switched on again: the start after reports once more.
  ASSERT_NO_FATAL_FAILURE(restart_program());
  ASSERT_TRUE(logged_the_error());
  EXPECT_TRUE(ingest_.wait_for(before + 1, 60s)) << "switched on again, nothing was reported";
}

}  // namespace
}  // namespace quorvel::test

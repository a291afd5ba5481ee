#include "app/second_instance.hpp"

#include <gtest/gtest.h>

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::app;
namespace {

// Records what the callback asks of the application.
class RecordingApp final : public framework::AppHandle {
 public:
  [[nodiscard]] std::expected<void, std::string> emit(std::string_view event,
                                                      const JsonText& payload) override {
    // Recorded before the failure is returned, so an emit that fails still shows up in calls.
    calls.push_back("emit " + std::string(event) + " " + payload.text);
    if (fail_emits) return std::unexpected(std::string("no window"));
    return {};
  }
  std::optional<std::filesystem::path> resource_dir() const override { return std::nullopt; }
  StateRegistry& states() override { return states_; }
  void run_on_main(std::function<void()> task) override { task(); }
  bool present_window(std::string_view label) override {
    calls.push_back("present " + std::string(label));
    return has_window;
  }

  std::vector<std::string> calls;
  bool has_window = true;
  bool fail_emits = false;

 private:
  StateRegistry states_;
};

TEST(SecondInstance, PresentsMainThenForwardsExactlyTheQualifyingLinksInOrder) {
  RecordingApp app;
  on_second_instance(app,
                     {"/usr/bin/quorvel-ai", "quorvel://quorvel.desktop/auth/result?code=x",
                      "QUORVEL://x", " quorvel://x", "quorvel:/x", "quorvel:x", "quorvel://",
                      "--flag", "quorvel://quorvel.desktop/integrations/done?status=ok"},
                     "/home/u");
  EXPECT_EQ(
      app.calls,
      (std::vector<std::string>{
          "present main",
          R"(emit deep-link-received ["quorvel://quorvel.desktop/auth/result?code=x"])",
          R"(emit deep-link-received ["quorvel://"])",
          R"(emit deep-link-received ["quorvel://quorvel.desktop/integrations/done?status=ok"])",
      }));
}

TEST(SecondInstance, WithoutLinksOnlyTheWindowComesForward) {
  RecordingApp app;
  on_second_instance(app, {"/usr/bin/quorvel-ai"}, "/");
  EXPECT_EQ(app.calls, std::vector<std::string>{"present main"});
}

// Neither the missing window nor the first failed emit may stop the rest: both links are still
// tried.
TEST(SecondInstance, NoWindowAndFailedEmitsAreNotErrors) {
  RecordingApp app;
  app.has_window = false;
  app.fail_emits = true;
  on_second_instance(app, {"quorvel://a", "quorvel://b"}, "/");
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{"present main", R"(emit deep-link-received ["quorvel://a"])",
                                      R"(emit deep-link-received ["quorvel://b"])"}));
}

}  // namespace
}  // namespace quorvel

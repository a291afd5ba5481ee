// Texts and parses that cross a boundary read and write numbers with a dot, also when the
// user's locale writes decimal commas (the app takes its C locale from the environment).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "audio/recorder.hpp"
#include "auth/auth_client.hpp"
#include "base/decimal_text.hpp"
#include "cloud/upload_commands.hpp"
#include "unit/audio_fake_capture.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::audio;
using namespace quorvel::auth;
using namespace quorvel::cloud;
namespace {

// The locale the environment names, as the app sets it at start. The test scripts run this
// suite with LOCPATH and LC_ALL naming a German locale they generate; run alone, the one the
// set-up left in QUORVEL_COMMA_LOCPATH is taken.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "");
    if (!comma()) {
      if (const char* dir = std::getenv("QUORVEL_COMMA_LOCPATH")) {
        if (const char* old = std::getenv("LOCPATH")) saved_locpath_ = old;
        ::setenv("LOCPATH", dir, 1);
        std::setlocale(LC_ALL, "de_DE.UTF-8");
      }
    }
    if (!comma()) {
      GTEST_SKIP() << "no decimal-comma locale: source scripts/services.sh and start_services";
    }
  }
  void TearDown() override {
    std::setlocale(LC_ALL, saved_.c_str());
    if (saved_locpath_) {
      ::setenv("LOCPATH", saved_locpath_->c_str(), 1);
    } else if (std::getenv("QUORVEL_COMMA_LOCPATH")) {
      ::unsetenv("LOCPATH");
    }
  }
  static bool comma() { return std::string(std::localeconv()->decimal_point) == ","; }

  std::string saved_;
  std::optional<std::string> saved_locpath_;
};

TEST_F(CommaLocale, TheFileTooSmallTextWritesADecimalPoint) {
  const std::pair<std::uint64_t, std::string> cases[] = {
      {7127, "6.96"}, {0, "0.00"}, {511'999, "500.00"}, {102'400, "100.00"}};
  for (const auto& [size, shown] : cases) {
    EXPECT_EQ(summarize_file_too_small_text(size),
              "File too small: The file size (" + shown +
                  " KB) is too small. Minimum file size is 500.00 KB (500KB).");
  }
  EXPECT_EQ(fixed_decimals(0.5, 3), "0.500");
  EXPECT_EQ(significant_digits(1.25, 6), "1.25");
}

TEST_F(CommaLocale, TheRecordReaderReadsNumbersWithADecimalPoint) {
  auto body = [](const std::string& iat) {
    return R"({"data":{"accessToken":"a","refreshToken":"r","iat":)" + iat + R"(,"exp":2}})";
  };
  const std::pair<std::string, std::string> cases[] = {
      {"2.5", "invalid type: floating point `2.5`, expected u64 at line 1 column 55"},
      {"1.0e999", "number out of range at line 1 column 59"},
      {"-0.25e1", "invalid type: floating point `-2.5`, expected u64 at line 1 column 59"},
  };
  for (const auto& [iat, error] : cases) {
    auto got = parse_refresh_token_response(body(iat));
    ASSERT_FALSE(got) << iat;
    EXPECT_EQ(got.error(), error) << iat;
  }
}

TEST_F(CommaLocale, TheRecorderStateShowsLevelsWithADecimalPoint) {
  auto recorder = AudioRecorder::create(std::make_shared<FakeCapture>());
  ASSERT_TRUE(recorder) << recorder.error();
  const std::string text = recorder->state_text();
  EXPECT_NE(text.find("Current Audio Level: 0.000"), std::string::npos) << text;
  EXPECT_NE(text.find("Max Audio Level: 0.000"), std::string::npos) << text;
}

}  // namespace
}  // namespace quorvel::test

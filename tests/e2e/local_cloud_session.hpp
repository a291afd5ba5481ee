#pragma once
// The whole program against the local stand-in of the cloud: the stand-in as its own process on
// the port the program was built for, the program built for it driven through WebKitWebDriver,
// and what a failing test needs to be understood (the page's console, a picture of the screen).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "base/json.hpp"
#include "support/process.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {

class LocalCloudSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static std::string origin();
  static std::string api(const std::string& service_path);  // origin + service base path

  // Everything the stand-in received so far.
  base::Json received() const;
  // Polls until a recorded request satisfies `match`; answers it (null on time-out).
  base::Json wait_for_request(const std::function<bool(const base::Json&)>& match,
                              std::chrono::milliseconds timeout) const;
  // Polls a page expression until it yields `expected`; answers the last value seen.
  base::Json wait_for_page(const std::string& expression, const base::Json& expected,
                           std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Types into the first element matching `css`; fails the test when it cannot.
  void type_into(const std::string& css, const std::string& text);
  void click_on(const std::string& css);

  std::filesystem::path authority_dir_;
  std::unique_ptr<ChildProcess> cloud_;
  std::unique_ptr<AppSession> session_;
};

}  // namespace quorvel::test

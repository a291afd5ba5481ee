#pragma once
// A suite whose tests share one app, started once through WebKitWebDriver: each suite that
// derives from it (`class MySuite : public SharedAppSuite<MySuite>`) gets a session of its own.
#include <gtest/gtest.h>

#include "support/webdriver.hpp"

namespace quorvel::test {

template <typename Suite>
class SharedAppSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    session_ = new AppSession(app_binary());
    ASSERT_TRUE(session_->started()) << session_->start_error();
    ASSERT_TRUE(session_->wait_for_bridge());
  }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  static inline AppSession* session_ = nullptr;
};

}  // namespace quorvel::test

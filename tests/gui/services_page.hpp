#pragma once
// Calls from the page of the real executable, for the service and asset suites.
#include <gtest/gtest.h>

#include <string>

#include "support/webdriver.hpp"

namespace quorvel::test {

// {ok: true, value} or {ok: false, error} of one invoke from the page.
inline base::Json page_invoke(AppSession& session, const std::string& cmd,
                              const base::Json& args = base::Json::object()) {
  auto r = session.execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    window.__QUORVEL_IPC__.invoke(arguments[0], arguments[1]).then(
      (value) => done({ ok: true, value }),
      (error) => done({ ok: false, error: String(error) }));
  )JS",
                                 base::Json::array({cmd, args}));
  EXPECT_TRUE(r.ok) << r.error;
  return r.value;
}

inline base::Json page_refusal(const std::string& text) {
  return base::Json{{"ok", false}, {"error", text}};
}

inline base::Json page_value(const base::Json& value) {
  return base::Json{{"ok", true}, {"value", value}};
}

}  // namespace quorvel::test

// The web interface compiled into the program: every file reads out whole, in any order,
// although the store lets go of the compressed image's pages after each read.
#include <gtest/gtest.h>

#include <string_view>

#include "framework/assets.hpp"

namespace quorvel {
namespace {

// What a file of each kind starts with when it is read out intact.
std::string_view expected_start(std::string_view path) {
  if (path.ends_with(".woff2")) return "wOF2";
  if (path.ends_with(".html")) return "<!doctype html>";
  return {};
}

TEST(EmbeddedAssets, EveryFileReadsOutWholeInAnyOrder) {
  const auto assets = framework::embedded_assets();
  const auto paths = assets->paths();
  ASSERT_FALSE(paths.empty());
  ASSERT_TRUE(assets->get("/index.html"));

  std::size_t fonts = 0;
  // From the last file to the first, so each read follows reads of files stored after it.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    const auto body = assets->get(*it);
    ASSERT_TRUE(body) << *it;
    EXPECT_FALSE(body->empty()) << *it;
    EXPECT_TRUE(body->starts_with(expected_start(*it))) << *it;
    if (it->ends_with(".woff2")) ++fonts;
  }
  EXPECT_GT(fonts, 0u);

  EXPECT_FALSE(assets->get("/no-such-file.js"));
}

}  // namespace
}  // namespace quorvel

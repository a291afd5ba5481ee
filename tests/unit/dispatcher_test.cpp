#include "lib/dispatcher.hpp"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Dispatcher, MatchesEveryCommandByItsExactName) {
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    const auto id = static_cast<CommandId>(i);
    auto matched = match_command(command_name(id));
    ASSERT_TRUE(matched) << command_name(id);
    EXPECT_EQ(*matched, id);
  }
}

}  // namespace
}  // namespace quorvel

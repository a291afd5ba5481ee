// The web's typed command map and the native tables name the same commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "app/commands.hpp"

namespace quorvel {
namespace {

// One entry per line: "  name: { args: ...; result: ... };" (the web's own test reads it alike).
std::map<std::string, int> web_command_names(const std::filesystem::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << "cannot read " << file;
  const std::regex entry(R"(  ([a-z_]+): \{ args: .*; result: .* \};)");
  std::map<std::string, int> names;
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_match(line, m, entry)) ++names[m[1].str()];
  }
  return names;
}

TEST(CommandMap, NamesExactlyTheNativeCommandsEachOnce) {
  const auto web = web_command_names(std::filesystem::path(QUORVEL_SOURCE_DIR) /
                                     "web/src/lib/native/commands.ts");
  ASSERT_FALSE(web.empty());
  std::set<std::string> native;
  for (const auto& entry : app::app_commands().entries()) native.emplace(entry.name);

  for (const auto& [name, count] : web) {
    EXPECT_EQ(count, 1) << name << " is in the web's map " << count << " times";
    EXPECT_TRUE(native.contains(name)) << name << " is in the web's map but no native command";
  }
  for (const auto& name : native) {
    EXPECT_TRUE(web.contains(name)) << name << " is a native command missing from the web's map";
  }
}

}  // namespace
}  // namespace quorvel

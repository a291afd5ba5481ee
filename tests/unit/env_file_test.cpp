/*
 * Checks the parser for .env text and the loader that searches for such a file from a folder
 * upwards. The parser returns name and value pairs in file order or an error; the loader puts them
 * into the process environment and returns the path it found.
 */
#include "app/env_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace quorvel {
using namespace quorvel::app;
namespace {

// Unquoted values lose outer blanks and a trailing comment. Single quotes keep `$` and `#` as they
// are; double quotes turn backslash-n into a line break and may span lines.
TEST(EnvFile, ParsesTheUsualForms) {
  auto vars = parse_env_file(
      "# comment\n"
      "PLAIN=value\n"
      "export EXPORTED=yes\n"
      "  SPACED =  padded value  \n"
      "COMMENTED=kept # dropped\n"
      "SINGLE='no $expansion # here'\n"
      "DOUBLE=\"line\\nbreak\"\n"
      "MULTI=\"first\nsecond\"\n"
      "EMPTY=\n"
      "\n");
  ASSERT_TRUE(vars) << vars.error();
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(*vars, (std::vector<P>{{"PLAIN", "value"},
                                   {"EXPORTED", "yes"},
                                   {"SPACED", "padded value"},
                                   {"COMMENTED", "kept"},
                                   {"SINGLE", "no $expansion # here"},
                                   {"DOUBLE", "line\nbreak"},
                                   {"MULTI", "first\nsecond"},
                                   {"EMPTY", ""}}));
}

TEST(EnvFile, RejectsMalformedLines) {
  EXPECT_FALSE(parse_env_file("JUST_A_WORD\n"));
  EXPECT_FALSE(parse_env_file("1ABC=x\n"));
  EXPECT_FALSE(parse_env_file("OPEN=\"never closed\n"));
}

TEST(EnvFile, LoadsFromAParentFolderWithoutOverridingTheEnvironment) {
  // The process id keeps test runs at the same time out of each other's folder.
  auto root = std::filesystem::temp_directory_path() / ("envfile-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "a" / "b");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(root / ".env") << "QV_ENV_NEW=from-file\nQV_ENV_SET=from-file\n";
  ::setenv("QV_ENV_SET", "from-environment", 1);
  ::unsetenv("QV_ENV_NEW");
  auto loaded = load_env_file(root / "a" / "b");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(*loaded, root / ".env");
  EXPECT_STREQ(std::getenv("QV_ENV_NEW"), "from-file");
  EXPECT_STREQ(std::getenv("QV_ENV_SET"), "from-environment");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace quorvel

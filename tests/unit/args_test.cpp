/*
 * Checks how ArgReader turns the arguments of a command into typed values, and the exact text of
 * its errors. Each test wraps a JSON object or raw bytes in InvokeArgs, reads keys through a
 * reader and compares the whole message, so a change of wording fails here. The wrong-type and
 * byte-array tests run tables in which an empty expected error stands for an accepted value.
 */
#include "base/args.hpp"

#include <gtest/gtest.h>

namespace quorvel {
using namespace quorvel::base;
namespace {

// Adds the prefix that the expected errors share. The command name is fixed in it, so a reader
// under test has to be built with "cmd_under_test" too.
std::string outer(const std::string& key, const std::string& detail) {
  return "invalid args `" + key + "` for command `cmd_under_test`: " + detail;
}

TEST(ArgReader, MissingRequiredKeyNamesCommandAndKey) {
  InvokeArgs args{Json::object()};
  ArgReader r("cmd_under_test", args);
  auto v = r.required<bool>("enabled");
  // This has to be an ASSERT: calling error() on a result that holds a value is undefined, so the
  // test must stop first.
  ASSERT_FALSE(v);
  EXPECT_EQ(v.error(), outer("enabled", "command cmd_under_test missing required key enabled"));
}

// The wording separates kind from range. 1.5 is an "invalid type" for u32, while -3 and 4294967296
// are integers outside 0 to 4294967295 and so an "invalid value". A quote inside a string value
// appears escaped in the message.
TEST(ArgReader, WrongTypesAreDescribedForEachJsonType) {
  const struct {
    Json value;
    // In these three fields an empty string means that the read must succeed; otherwise it is the
    // detail that follows the shared prefix.
    std::string as_bool;
    std::string as_string;
    std::string as_u32;
  } cases[] = {
      {nullptr, "invalid type: null, expected a boolean", "invalid type: null, expected a string",
       "invalid type: null, expected u32"},
      {true, "", "invalid type: boolean `true`, expected a string",
       "invalid type: boolean `true`, expected u32"},
      {5, "invalid type: integer `5`, expected a boolean",
       "invalid type: integer `5`, expected a string", ""},
      {-3, "invalid type: integer `-3`, expected a boolean",
       "invalid type: integer `-3`, expected a string",
       "invalid value: integer `-3`, expected u32"},
      {1.5, "invalid type: floating point `1.5`, expected a boolean",
       "invalid type: floating point `1.5`, expected a string",
       "invalid type: floating point `1.5`, expected u32"},
      {"x\"y", "invalid type: string \"x\\\"y\", expected a boolean", "",
       "invalid type: string \"x\\\"y\", expected u32"},
      {Json::array({1}), "invalid type: sequence, expected a boolean",
       "invalid type: sequence, expected a string", "invalid type: sequence, expected u32"},
      {Json::object({{"a", 1}}), "invalid type: map, expected a boolean",
       "invalid type: map, expected a string", "invalid type: map, expected u32"},
      {4294967296ull, "invalid type: integer `4294967296`, expected a boolean",
       "invalid type: integer `4294967296`, expected a string",
       "invalid value: integer `4294967296`, expected u32"},
  };
  // One reader serves all three reads, so reading a key as one type must not use it up or spoil it
  // for the next.
  for (const auto& c : cases) {
    InvokeArgs args{Json{{"k", c.value}}};
    ArgReader r("cmd_under_test", args);
    auto b = r.required<bool>("k");
    auto s = r.required<std::string>("k");
    auto u = r.required<std::uint32_t>("k");
    // Success and "no error expected" both become an empty string, so one comparison covers both
    // directions. For 5, the bool read must give its message, while the u32 read compares "" with
    // "".
    EXPECT_EQ(b ? "" : b.error(), c.as_bool.empty() ? "" : outer("k", c.as_bool)) << c.value;
    EXPECT_EQ(s ? "" : s.error(), c.as_string.empty() ? "" : outer("k", c.as_string)) << c.value;
    EXPECT_EQ(u ? "" : u.error(), c.as_u32.empty() ? "" : outer("k", c.as_u32)) << c.value;
  }
}

TEST(ArgReader, OptionalArgumentsMayBeMissingOrNullButNotMistyped) {
  InvokeArgs args{Json{{"present", "en"}, {"nothing", nullptr}, {"number", 5}}};
  ArgReader r("cmd_under_test", args);
  // The result has two layers: the outer one holds an error, the inner one says whether there was
  // a value. Calling value() on an error throws, which fails the test.
  EXPECT_EQ(r.optional<std::string>("present").value(), std::optional<std::string>("en"));
  EXPECT_EQ(r.optional<std::string>("nothing").value(), std::nullopt);
  EXPECT_EQ(r.optional<std::string>("absent").value(), std::nullopt);
  // A value of the wrong type must come back as an error and not pass for an absent one.
  auto wrong = r.optional<std::string>("number");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error(), outer("number", "invalid type: integer `5`, expected a string"));
  // A required argument sent as null is a wrong type, not a missing key.
  auto null_required = r.required<std::string>("nothing");
  ASSERT_FALSE(null_required);
  EXPECT_EQ(null_required.error(), outer("nothing", "invalid type: null, expected a string"));
}

// The error names the offending element rather than the array: [0, 256] fails on 256. 1.0 is
// refused although it is a whole number, and a string is not taken as a sequence of bytes.
TEST(ArgReader, ByteArraysHoldIntegersFromZeroTo255) {
  const struct {
    Json value;
    std::string error;  // empty: accepted
  } cases[] = {
      {Json::array(), ""},
      {Json::array({0, 1, 128, 255}), ""},
      {Json::array({0, 256}), "invalid value: integer `256`, expected u8"},
      {Json::array({-1}), "invalid value: integer `-1`, expected u8"},
      {Json::array({1.0}), "invalid type: floating point `1.0`, expected u8"},
      {Json::array({"1"}), "invalid type: string \"1\", expected u8"},
      {Json::array({nullptr}), "invalid type: null, expected u8"},
      {"AAEC", "invalid type: string \"AAEC\", expected a sequence"},
  };
  for (const auto& c : cases) {
    InvokeArgs args{Json{{"data", c.value}}};
    auto bytes = ArgReader("cmd_under_test", args).required<Bytes>("data");
    if (c.error.empty()) {
      // A failed ASSERT leaves the whole test, so the rows after it don't run; the streamed value
      // tells which row it was.
      ASSERT_TRUE(bytes) << c.value;
      // Only the length is compared for these rows; the nested read after the loop compares the
      // contents.
      EXPECT_EQ(bytes->size(), c.value.size());
    } else {
      ASSERT_FALSE(bytes) << c.value;
      EXPECT_EQ(bytes.error(), outer("data", c.error));
    }
  }
  // The byte rule must also hold one level down: [[1, 2], [3]] becomes two separate byte strings,
  // in order.
  InvokeArgs nested{Json{{"chunks", Json::array({Json::array({1, 2}), Json::array({3})})}}};
  auto chunks = ArgReader("cmd_under_test", nested).required<std::vector<Bytes>>("chunks");
  ASSERT_TRUE(chunks);
  EXPECT_EQ(*chunks, (std::vector<Bytes>{{1, 2}, {3}}));
}

// A bytes payload has no keys to look up, so even an optional read must fail instead of reporting
// the argument as absent.
TEST(ArgReader, ARawBytesPayloadRejectsEveryKey) {
  InvokeArgs args{Bytes{1, 2, 3}};
  ArgReader r("cmd_under_test", args);
  const std::string detail =
      "command cmd_under_test expected a value for key name but the IPC call used a bytes payload";
  EXPECT_EQ(r.required<std::string>("name").error(), outer("name", detail));
  EXPECT_EQ(r.optional<std::string>("name").error(), outer("name", detail));
}

}  // namespace
}  // namespace quorvel

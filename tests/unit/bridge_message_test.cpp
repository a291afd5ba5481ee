/*
 * Checks the two decoders that turn a page's message into a command name and its arguments. One
 * takes a single JSON text; the other takes a JSON header plus a byte stream, which it cuts into
 * parts and places under the argument the header names. Fixed tables pin the results and the exact
 * error texts, and seeded random messages then compare the first decoder with a plain parse of the
 * same text. Decoded arguments are mostly read through ArgReader, so the tests compare what a
 * command would see, not how the decoder stores it.
 */
#include "framework/bridge_message.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::framework;
namespace {

// The one text for structural faults in either decoder. In this suite only a bad `bytes` payload
// gets a more detailed error.
constexpr std::string_view kMalformed = "Malformed bridge message";

// Wraps a codec's complaint the way an argument error is worded, with `bytes` in the argument's
// place: detail "invalid type: null, expected u8" for command x gives "invalid args `bytes` for
// command `x`: invalid type: null, expected u8".
std::string bytes_error(const std::string& cmd, const std::string& detail) {
  return "invalid args `bytes` for command `" + cmd + "`: " + detail;
}

// A message has to be one JSON object with a string `cmd` and nothing after it. The two deeply
// nested texts have balanced brackets, so they are valid JSON and no syntax error stops them; they
// must still come back as an ordinary error. The `bytes` cases have a usable `cmd`, which is why
// their errors can name the command.
TEST(BridgeMessage, MalformedMessagesAreRejectedWithTheBridgeText) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", std::string(kMalformed)},
      {"not json", std::string(kMalformed)},
      {"[]", std::string(kMalformed)},
      {"\"cmd\"", std::string(kMalformed)},
      {"{}", std::string(kMalformed)},
      {R"({"cmd":5})", std::string(kMalformed)},
      {R"({"cmd":null,"args":{}})", std::string(kMalformed)},
      {R"({"cmd":"x","args":{"a":[1,2)", std::string(kMalformed)},
      {R"({"cmd":"x"} trailing)", std::string(kMalformed)},
      {"{\"cmd\":\"\xff\"}", std::string(kMalformed)},
      {std::string(5000, '[') + std::string(5000, ']'), std::string(kMalformed)},
      {R"({"cmd":"x","args":)" + std::string(300, '[') + std::string(300, ']') + "}",
       std::string(kMalformed)},
      // A raw payload is held to the rules of a byte-array argument.
      {R"({"cmd":"x","bytes":["a"]})", bytes_error("x", "invalid type: string \"a\", expected u8")},
      {R"({"cmd":"x","bytes":[null]})", bytes_error("x", "invalid type: null, expected u8")},
      {R"({"cmd":"x","bytes":[[1]]})", bytes_error("x", "invalid type: sequence, expected u8")},
      {R"({"cmd":"x","bytes":[1,256]})",
       bytes_error("x", "invalid value: integer `256`, expected u8")},
      {R"({"cmd":"x","bytes":[-1]})", bytes_error("x", "invalid value: integer `-1`, expected u8")},
      {R"({"cmd":"x","bytes":[1.5]})",
       bytes_error("x", "invalid type: floating point `1.5`, expected u8")},
      {R"({"cmd":"x","bytes":"AAE="})",
       bytes_error("x", "invalid type: string \"AAE=\", expected a sequence")},
      {R"({"cmd":"x","bytes":{}})", bytes_error("x", "invalid type: map, expected a sequence")},
  };
  for (const auto& c : cases) {
    auto decoded = decode_bridge_message(c.text);
    // The text is cut to 80 characters in failure output because one case is 10,000 brackets long.
    ASSERT_FALSE(decoded) << c.text.substr(0, 80);
    EXPECT_EQ(decoded.error(), c.error) << c.text.substr(0, 80);
  }
}

// The body of the arguments is a variant: a `bytes` payload arrives as Bytes, anything else as
// Json.
TEST(BridgeMessage, WellFormedMessagesGiveTheCommandAndItsArguments) {
  auto raw = decode_bridge_message(R"({"cmd":"save","bytes":[0,1,255]})");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->cmd, "save");
  EXPECT_EQ(std::get<Bytes>(raw->args.body), (Bytes{0, 1, 255}));

  // An empty list still selects the Bytes alternative, so an empty payload stays distinct from a
  // message without one.
  auto empty = decode_bridge_message(R"({"cmd":"save","bytes":[]})");
  ASSERT_TRUE(empty);
  EXPECT_EQ(std::get<Bytes>(empty->args.body), Bytes{});

  // Missing `args` become an empty object, so a command that reads a key gets the usual
  // missing-key error.
  auto no_args = decode_bridge_message(R"({"cmd":"get_audio_level"})");
  ASSERT_TRUE(no_args);
  EXPECT_EQ(std::get<Json>(no_args->args.body), Json::object());

  auto chunks = decode_bridge_message(
      R"({"cmd":"append_video_chunks","args":{"filename":"a","chunks":[[1,2],[],[3]],"batchIndex":0}})");
  ASSERT_TRUE(chunks);
  ArgReader reader(chunks->cmd, chunks->args);
  EXPECT_EQ(reader.required<std::vector<Bytes>>("chunks").value(),
            (std::vector<Bytes>{{1, 2}, {}, {3}}));
  EXPECT_EQ(reader.required<std::string>("filename").value(), "a");
  // A list read as bytes is still the same list to a reader that wants the raw value.
  EXPECT_EQ(reader.required<Json>("chunks").value(), Json::parse("[[1,2],[],[3]]"));
  // The first element is itself a list, so reading numbers fails on it with "sequence". The text
  // has to be the same even if the decoder already holds the inner lists as bytes.
  EXPECT_EQ(reader.required<std::vector<std::uint32_t>>("chunks").error(),
            "invalid args `chunks` for command `append_video_chunks`: invalid type: sequence, "
            "expected u32");
}

// Random messages, many of them broken, compared with the plain tree reader: the decoder never
// throws, refuses what the tree reader refuses, and every argument reads exactly as it would
// from the tree (bytes, texts and errors alike).
class RandomMessages {
 public:
  // The fixed seed repeats the same messages on each run with one standard library. Another
  // library may draw different ones, since the standard does not fix the algorithm of
  // uniform_int_distribution.
  explicit RandomMessages(std::uint32_t seed) : rng_(seed) {}

  // Builds a valid tree, dumps it and then damages about a third of the texts. One in ten gets a
  // numeric `cmd`; one in four carries `bytes` in place of `args`, and one in six of the others
  // carries neither.
  std::string next() {
    Json args = Json::object();
    const int keys = pick(0, 4);
    // A key drawn twice overwrites its earlier value, so `args` may end up with fewer than `keys`
    // members.
    for (int i = 0; i < keys; ++i) args[key()] = value(0);
    Json message{{"cmd", pick(0, 9) == 0 ? Json(pick(0, 9)) : Json("cmd_under_test")}};
    if (pick(0, 3) == 0) {
      message["bytes"] = byte_list();
    } else if (pick(0, 5) != 0) {
      message["args"] = args;
    }
    std::string text = message.dump();
    switch (pick(0, 5)) {
      case 0:
        // The new length runs from 0 to the full size, so this can give an empty text or leave the
        // message whole.
        text.resize(static_cast<std::size_t>(pick(0, static_cast<int>(text.size()))));
        break;
      case 1:
        if (!text.empty()) {
          // The literal has 17 characters, and index 17 is its terminating zero, so a NUL byte is
          // among the replacements. The result can still be valid JSON, for example when one digit
          // replaces another; the test therefore asks the tree parser instead of assuming damage.
          text[static_cast<std::size_t>(pick(0, static_cast<int>(text.size()) - 1))] =
              "[]{},:\"0-9aen \\\x01\xc3"[pick(0, 17)];
        }
        break;
      default:
        break;
    }
    return text;
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::string key() {
    static const char* keys[] = {"data", "chunks", "filename", "batchIndex", "k"};
    return keys[pick(0, 4)];
  }
  // Six of the twelve draws give something that is not a byte, so a list of n elements is valid
  // with a chance of 1 in 2^n. Short lists exercise the success path and longer ones mostly the
  // errors, whose text depends on which bad element comes first.
  Json byte_list() {
    Json list = Json::array();
    const int n = pick(0, 12);
    for (int i = 0; i < n; ++i) {
      switch (pick(0, 11)) {
        case 0:
          list.push_back(256);
          break;
        case 1:
          list.push_back(-1);
          break;
        case 2:
          list.push_back("a");
          break;
        case 3:
          list.push_back(nullptr);
          break;
        case 4:
          list.push_back(Json::array({1}));
          break;
        case 5:
          list.push_back(2.5);
          break;
        default:
          list.push_back(pick(0, 255));
      }
    }
    return list;
  }
  Json value(int depth) {
    // Beyond depth 3 the range stops at 5, which rules out the list and object cases that recurse.
    // This bounds the nesting.
    switch (pick(0, depth > 3 ? 5 : 8)) {
      case 0:
        return nullptr;
      case 1:
        return pick(0, 1) == 1;
      case 2:
        return pick(-300, 300);
      case 3:
        return "t" + std::to_string(pick(0, 99));
      case 4:
        return 0.5 * pick(-4, 4);
      case 5:
      case 6:
        return byte_list();
      case 7: {
        Json list = Json::array();
        for (int i = pick(0, 3); i > 0; --i) list.push_back(value(depth + 1));
        return list;
      }
      default: {
        Json object = Json::object();
        for (int i = pick(0, 3); i > 0; --i) object[key()] = value(depth + 1);
        return object;
      }
    }
  }

  std::mt19937 rng_;
};

// Turns a read of any type into text, so values and errors are compared by one string comparison.
// For Json the raw dump matters: a binary value dumps as an object with `bytes` and `subtype`, so
// a byte list that was not turned back into a plain list would show up as a difference.
template <class T>
std::string read_as(const InvokeArgs& args, std::string_view key) {
  // The command name is fixed for both sides, because damage may have changed the one in the
  // message and error texts quote it.
  auto v = ArgReader("cmd_under_test", args).required<T>(key);
  if (!v) return "error: " + v.error();
  if constexpr (std::is_same_v<T, Json>) {
    return v->dump();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return *v;
  } else {
    return Json(*v).dump();
  }
}

TEST(BridgeMessage, RandomMessagesNeverEscapeAndReadAsTheTreeReaderReadsThem) {
  RandomMessages messages(20261216);
  int decoded_count = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string text = messages.next();
    // Starts as an error with an empty text, which matches none of the expected errors, and is
    // declared outside the macro so the result can be used after it.
    std::expected<BridgeMessage, std::string> decoded = std::unexpected(std::string());
    ASSERT_NO_THROW(decoded = decode_bridge_message(text)) << text;
    // With exceptions off, a failed parse gives a discarded value. It is not an object, so the
    // next line stops before looking for `cmd`.
    const Json tree = Json::parse(text, nullptr, false);
    const bool tree_ok = tree.is_object() && tree.contains("cmd") && tree["cmd"].is_string();
    if (!tree_ok) {
      ASSERT_FALSE(decoded) << text;
      EXPECT_EQ(decoded.error(), kMalformed) << text;
      continue;
    }
    if (tree.contains("bytes")) {
      // The byte codec applied to the tree is the reference: the decoder must accept the same
      // lists and wrap the same complaint.
      auto expected = ArgCodec<Bytes>::read(tree["bytes"]);
      ASSERT_EQ(decoded.has_value(), expected.has_value()) << text;
      if (expected) {
        EXPECT_EQ(std::get<Bytes>(decoded->args.body), *expected) << text;
      } else {
        EXPECT_EQ(decoded.error(), bytes_error(tree["cmd"].get<std::string>(), expected.error()))
            << text;
      }
      continue;
    }
    ASSERT_TRUE(decoded) << text;
    ++decoded_count;
    EXPECT_EQ(decoded->cmd, tree["cmd"].get<std::string>());
    InvokeArgs from_tree{tree.contains("args") ? tree["args"] : Json::object()};
    // These are the keys the generator can draw. Those absent from a message compare the
    // missing-key errors.
    for (const char* key : {"data", "chunks", "filename", "batchIndex", "k"}) {
      EXPECT_EQ(read_as<Bytes>(decoded->args, key), read_as<Bytes>(from_tree, key)) << text;
      EXPECT_EQ(read_as<std::vector<Bytes>>(decoded->args, key),
                read_as<std::vector<Bytes>>(from_tree, key))
          << text;
      EXPECT_EQ(read_as<std::string>(decoded->args, key), read_as<std::string>(from_tree, key))
          << text;
      EXPECT_EQ(read_as<std::uint32_t>(decoded->args, key), read_as<std::uint32_t>(from_tree, key))
          << text;
      EXPECT_EQ(read_as<Json>(decoded->args, key), read_as<Json>(from_tree, key)) << text;
    }
  }
  // The mix keeps enough intact messages for the comparison to mean something.
  EXPECT_GT(decoded_count, 5000);
}

// A request body handed out in pieces of at most `step` bytes, as a stream may; `fail_at`
// makes the read that reaches that offset fail.
BodyReader body_of(const Bytes& body, std::size_t step, std::size_t fail_at = SIZE_MAX) {
  // The position is shared, so copies of the reader continue from the same place. The body is
  // captured by reference and has to outlive the reader.
  auto at = std::make_shared<std::size_t>(0);
  return [&body, step, fail_at, at](std::span<std::uint8_t> into) -> std::optional<std::size_t> {
    std::size_t got = 0;
    // Copies pieces until the span is full or the body ends, so a count below the span's size
    // means the end was reached, and 0 for a non-empty span means nothing was left.
    while (got < into.size() && *at < body.size()) {
      const std::size_t n = std::min({step, into.size() - got, body.size() - *at});
      // With 5 bytes, step 2 and fail_at 3, the first piece ends at 2 and passes; the second would
      // end at 4, so a read that needs it fails.
      if (*at + n > fail_at) return std::nullopt;
      std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(*at), n, into.begin() + got);
      *at += n;
      got += n;
    }
    return got;
  };
}

TEST(BridgeMessage, ByteCallsCutTheBodyIntoTheGivenParts) {
  std::mt19937 rng(13);
  Bytes body(3'000'000);
  for (auto& b : body) b = static_cast<std::uint8_t>(rng());
  for (const std::size_t step : {std::size_t{1} << 16, std::size_t{1} << 20, body.size()}) {
    std::vector<std::size_t> sizes;
    for (std::size_t left = body.size(); left > 0;) {
      // One draw in five is multiplied by zero, so empty parts occur between large ones. The cap
      // at `left` makes the sizes add up to exactly the body's length.
      const std::size_t n = std::min<std::size_t>(left, rng() % 1'500'000 * (rng() % 5 != 0));
      sizes.push_back(n);
      left -= n;
    }
    const Json call = {{"cmd", "append_video_chunks"},
                       {"args", {{"filename", "a"}, {"batchIndex", 0}}},
                       {"key", "chunks"},
                       {"sizes", sizes}};
    auto decoded = decode_byte_call(call.dump(), body_of(body, step));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->cmd, "append_video_chunks");
    const Json& args = std::get<Json>(decoded->args.body);
    EXPECT_EQ(args["filename"], "a");
    EXPECT_EQ(args["batchIndex"], 0);
    ASSERT_EQ(args["chunks"].size(), sizes.size());
    // Joining the parts in order catches bytes that were lost, repeated or put in the wrong part,
    // which the sizes alone would not show.
    Bytes rejoined;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const auto& part = args["chunks"][i].get_binary();
      EXPECT_EQ(part.size(), sizes[i]);
      rejoined.insert(rejoined.end(), part.begin(), part.end());
    }
    EXPECT_EQ(rejoined, body);
  }

  // Without sizes the whole body is one byte array, however long.
  auto whole = decode_byte_call(R"({"cmd":"x","key":"data"})", body_of(body, 1 << 16));
  ASSERT_TRUE(whole);
  // The cast compares the bytes alone and leaves out the subtype that the JSON library's binary
  // type adds.
  EXPECT_EQ(static_cast<const Bytes&>(std::get<Json>(whole->args.body)["data"].get_binary()), body);
  // The temporary body lives until the end of this statement, which covers the whole decode.
  auto no_body = decode_byte_call(R"({"cmd":"x","key":"data"})", body_of(Bytes{}, 1));
  ASSERT_TRUE(no_body);
  EXPECT_TRUE(std::get<Json>(no_body->args.body)["data"].get_binary().empty());
}

// The sizes must add up to the body's 5 bytes exactly: [2,4] asks for 6, [2,2] leaves one over,
// and an empty list leaves all five. That last case differs from having no `sizes` at all, which
// takes the whole body as one array.
TEST(BridgeMessage, ByteCallsThatDoNotMatchTheirBodyAreMalformed) {
  const Bytes body = {1, 2, 3, 4, 5};
  const struct {
    std::string text;
    std::size_t fail_at = SIZE_MAX;
  } cases[] = {
      {"not json"},
      {R"({"key":"chunks","sizes":[5]})"},
      {R"({"cmd":"x","sizes":[5]})"},
      {R"({"cmd":"x","key":7,"sizes":[5]})"},
      {R"({"cmd":"x","key":"chunks","args":[1],"sizes":[5]})"},
      {R"({"cmd":"x","key":"chunks","sizes":5})"},
      {R"({"cmd":"x","key":"chunks","sizes":[-5]})"},
      {R"({"cmd":"x","key":"chunks","sizes":[2.5,2.5]})"},
      // Parts longer or shorter than the body.
      {R"({"cmd":"x","key":"chunks","sizes":[2,4]})"},
      {R"({"cmd":"x","key":"chunks","sizes":[2,2]})"},
      {R"({"cmd":"x","key":"chunks","sizes":[]})"},
      // A size no body could hold is refused before anything is reserved for it.
      {R"({"cmd":"x","key":"chunks","sizes":[18446744073709551615]})"},
      // A body that cannot be read to its end.
      {R"({"cmd":"x","key":"chunks","sizes":[2,3]})", 3},
      {R"({"cmd":"x","key":"data"})", 4},
  };
  for (const auto& c : cases) {
    // Pieces of two bytes end at 2, 4 and 5, so a limit of 4 lets two through and fails on the
    // last byte.
    auto decoded = decode_byte_call(c.text, body_of(body, 2, c.fail_at));
    ASSERT_FALSE(decoded) << c.text;
    EXPECT_EQ(decoded.error(), kMalformed) << c.text;
  }
}

}  // namespace
}  // namespace quorvel

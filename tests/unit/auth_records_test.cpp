// The strict reading of service answers and of the token file, and the two summary writers.
#include <gtest/gtest.h>

#include "auth/auth_client.hpp"
#include "auth/auth_state.hpp"
#include "cloud/summary.hpp"
#include "cloud/upload.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::auth;
using namespace quorvel::cloud;
namespace {

struct PersistedCase {
  std::string text;
  std::optional<PersistedAuth> record;
  std::string error;
};

TEST(ServiceRecords, TheTokenFileRecord) {
  const PersistedCase cases[] = {
      {R"({"access_token":"a","refresh_token":null,"auth_api_base_url":"https://u/"})",
       PersistedAuth{"a", std::nullopt, "https://u/"}, ""},
      {R"({"access_token":""})", PersistedAuth{"", std::nullopt, std::nullopt}, ""},
      {" \r\n\t{\"auth_api_base_url\":\"u\",\"x\":{\"deep\":[1,-2.5e3,{\"y\":null}]},"
       "\"access_token\":\"a\\u00e9\\ud83d\\ude00\"} \n",
       PersistedAuth{"a\u00E9\U0001F600", std::nullopt, "u"}, ""},
      {R"(["a","r","u"])", PersistedAuth{"a", "r", "u"}, ""},
      {R"(["a",null,null])", PersistedAuth{"a", std::nullopt, std::nullopt}, ""},
      {R"(["a","r"])",
       {},
       "invalid length 2, expected struct PersistedAuth with 3 elements at line 1 column 9"},
      {R"(["a","r","u","x"])", {}, "trailing characters at line 1 column 14"},
      {R"(["a","r","u",])", {}, "trailing comma at line 1 column 14"},
      {"{}", {}, "missing field `access_token` at line 1 column 2"},
      {R"({"Access_Token":"a"})", {}, "missing field `access_token` at line 1 column 20"},
      {R"({"access_token":null})", {}, "invalid type: null, expected a string at line 1 column 20"},
      {R"({"access_token":5})",
       {},
       "invalid type: integer `5`, expected a string at line 1 column 17"},
      {R"({"access_token":"a","refresh_token":true})",
       {},
       "invalid type: boolean `true`, expected a string at line 1 column 40"},
      {R"({"access_token":"a","access_token":"a"})",
       {},
       "duplicate field `access_token` at line 1 column 34"},
      {R"({"access_token":"a","refresh_token":null,"refresh_token":null})",
       {},
       "duplicate field `refresh_token` at line 1 column 56"},
      {R"({"access_token":"a"}x)", {}, "trailing characters at line 1 column 21"},
      {"{\"access_token\":\"a\"}\n\n {}", {}, "trailing characters at line 3 column 2"},
      {R"({"access_token":"a",})", {}, "trailing comma at line 1 column 21"},
      {"\xEF\xBB\xBF{\"access_token\":\"a\"}", {}, "expected value at line 1 column 1"},
      {"", {}, "EOF while parsing a value at line 1 column 0"},
      {"  \n ", {}, "EOF while parsing a value at line 2 column 1"},
      {"null", {}, "invalid type: null, expected struct PersistedAuth at line 1 column 4"},
      {R"("text")",
       {},
       "invalid type: string \"text\", expected struct PersistedAuth at line 1 column 6"},
      {R"({"access_token":"a")", {}, "EOF while parsing an object at line 1 column 19"},
      {R"({"access_token":"a\q"})", {}, "invalid escape at line 1 column 20"},
      {"{\"access_token\":\"a\xFF\"}", {}, "invalid unicode code point at line 1 column 19"},
      {R"({/*c*/"access_token":"a"})", {}, "key must be a string at line 1 column 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto got = parse_persisted_auth(c.text);
    if (c.record) {
      ASSERT_TRUE(got) << got.error();
      EXPECT_EQ(*got, *c.record);
    } else {
      ASSERT_FALSE(got);
      EXPECT_EQ(got.error(), c.error);
    }
  }
}

TEST(ServiceRecords, NestingBeyondTheLimitIsRefusedNotFollowed) {
  std::string deep = R"({"access_token":"a","x":)" + std::string(100'000, '[');
  auto got = parse_persisted_auth(deep);
  ASSERT_FALSE(got);
  EXPECT_TRUE(got.error().starts_with("recursion limit exceeded")) << got.error();
}

TEST(ServiceRecords, TheUploadLinkAnswer) {
  auto ok = parse_upload_link_response(R"({"data":{"fileName":"f","link":"l","x":1},"ok":true})");
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(ok->data.link, "l");
  EXPECT_EQ(ok->data.fileName, "f");
  auto array = parse_upload_link_response(R"([["l","f"]])");
  ASSERT_TRUE(array) << array.error();
  EXPECT_EQ(array->data.fileName, "f");

  const std::pair<std::string, std::string> errors[] = {
      {R"([["l"]])",
       "invalid length 1, expected struct UploadLinkData with 2 elements at line 1 column 6"},
      {R"([])",
       "invalid length 0, expected struct UploadLinkResponse with 1 element at line 1 column 2"},
      {R"({"data":"x"})",
       "invalid type: string \"x\", expected struct UploadLinkData at line 1 column 11"},
      {R"({"data":{"link":"l"}})", "missing field `fileName` at line 1 column 20"},
      {R"({"data":{"link":"l","fileName":"f"},})", "trailing comma at line 1 column 37"},
  };
  for (const auto& [body, error] : errors) {
    auto got = parse_upload_link_response(body);
    ASSERT_FALSE(got) << body;
    EXPECT_EQ(got.error(), error) << body;
  }
}

TEST(ServiceRecords, TheSummaryAnswerAndTheErrorAnswer) {
  const std::string ack = R"({"data":{"statusConvert":{"isConverting":true,"trackingKey":"k"}}})";
  ASSERT_TRUE(parse_summary_response(ack));
  // An acknowledgement also reads as an error answer, with neither member.
  auto as_error = parse_error_response(ack);
  ASSERT_TRUE(as_error);
  EXPECT_FALSE(as_error->data.statusConvert.failed);
  EXPECT_FALSE(as_error->data.statusConvert.message);

  auto error_array = parse_error_response(R"({"data":{"statusConvert":["went wrong",true]}})");
  ASSERT_TRUE(error_array);
  EXPECT_EQ(error_array->data.statusConvert.message, "went wrong");
  EXPECT_EQ(error_array->data.statusConvert.failed, true);

  EXPECT_EQ(
      parse_summary_response(R"({"data":{"statusConvert":{"failed":true,"message":"m"}}})").error(),
      "missing field `isConverting` at line 1 column 54");
  EXPECT_EQ(parse_summary_response(
                R"({"data":{"statusConvert":{"isConverting":true,"trackingKey":null}}})")
                .error(),
            "invalid type: null, expected a string at line 1 column 64");
  EXPECT_EQ(parse_summary_response(
                R"({"data":{"statusConvert":{"IsConverting":true,"trackingKey":"k"}}})")
                .error(),
            "missing field `isConverting` at line 1 column 64");
  EXPECT_EQ(parse_error_response(R"({"data":{"statusConvert":{"failed":"yes"}}})").error(),
            "invalid type: string \"yes\", expected a boolean at line 1 column 40");
}

TEST(ServiceRecords, TheRefreshAnswerNumbers) {
  auto body = [](std::string iat, std::string exp) {
    return R"({"data":{"accessToken":"a","refreshToken":"r","iat":)" + iat + R"(,"exp":)" + exp +
           "}}";
  };
  auto ok = parse_refresh_token_response(body("0", "18446744073709551615"));
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(ok->exp, 18446744073709551615ull);
  const std::pair<std::string, std::string> errors[] = {
      {"-1", "invalid value: integer `-1`, expected u64 at line 1 column 54"},
      {"1.5", "invalid type: floating point `1.5`, expected u64 at line 1 column 55"},
      {"1e3", "invalid type: floating point `1000.0`, expected u64 at line 1 column 55"},
      {"18446744073709551616",
       "invalid type: floating point `1.8446744073709552e+19`, expected u64 at line 1 column 72"},
      {"\"1\"", "invalid type: string \"1\", expected u64 at line 1 column 55"},
      {"01", "invalid number at line 1 column 54"},
  };
  for (const auto& [iat, error] : errors) {
    auto got = parse_refresh_token_response(body(iat, "2"));
    ASSERT_FALSE(got) << iat;
    EXPECT_EQ(got.error(), error) << iat;
  }
}

TEST(ServiceRecords, TheAuthErrorAnswer) {
  auto object = parse_auth_error_response(R"({"code":"AUTH001","extra":{"a":[true]}})");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->code, "AUTH001");
  EXPECT_FALSE(object->error);
  auto array = parse_auth_error_response(R"(["e",null,"m"])");
  ASSERT_TRUE(array);
  EXPECT_EQ(array->error, "e");
  EXPECT_EQ(array->message, "m");
  EXPECT_FALSE(parse_auth_error_response(R"(["e","c"])"));
  EXPECT_FALSE(parse_auth_error_response(R"({"code":7})"));
  EXPECT_FALSE(parse_auth_error_response("Token invalid"));
}

TEST(ServiceRecords, TheSummaryWriters) {
  const SummaryResponse answer{SummaryData{StatusConvert{true, "a\"b\\c/d\x01\u00E9\n\t"}}};
  EXPECT_EQ(write_summary_response_json(answer),
            R"({"data":{"statusConvert":{"isConverting":true,"trackingKey":"a\"b\\c/d\u0001)"
            "\u00E9\\n\\t\"}}}");
  EXPECT_EQ(summary_data_to_json(SummaryData{StatusConvert{false, "k"}}).dump(),
            R"({"statusConvert":{"isConverting":false,"trackingKey":"k"}})");
}

TEST(ServiceRecords, TheTokenFileText) {
  EXPECT_EQ(write_persisted_auth(PersistedAuth{"a\"\u00E9", std::nullopt, std::nullopt}),
            "{\"access_token\":\"a\\\"\u00E9\",\"refresh_token\":null,\"auth_api_base_url\":null}");
  EXPECT_EQ(write_persisted_auth(PersistedAuth{"a", "r", "u"}),
            R"({"access_token":"a","refresh_token":"r","auth_api_base_url":"u"})");
}

}  // namespace
}  // namespace quorvel

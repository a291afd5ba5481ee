#include <gtest/gtest.h>

#include "telemetry/envelope.hpp"
#include "telemetry/error_reporting.hpp"
#include "telemetry/scrub.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(Scrubbing, WhichTextsAreSensitive) {
  const struct {
    std::string text;
    bool sensitive;
    const char* why;
  } cases[] = {
      {repeat("a", 500), false, "exactly 500 bytes"},
      {repeat("a", 501), true, "501 bytes"},
      {repeat("\xe2\x82\xac", 200), true, "200 characters of three bytes: 600 bytes"},
      {repeat("\xc3\xa9", 250), false, "250 characters of two bytes: 500 bytes"},
      {"C:\\Users\\u\\Downloads\\QuorvelAI\\Recordings\\m.webm", true, "Windows recordings path"},
      {"/home/u/Downloads/QuorvelAI/Recordings/m.txt", true, "recordings path, other ending"},
      {"/home/u/recordings/m.txt", false, "lower-case folder"},
      {"meeting.mp4", true, ".mp4 name"},
      {"meeting.wav", true, ".wav name"},
      {"meeting.WAV", false, ".WAV in capitals"},
      {"meeting.Mp4", false, "mixed case ending"},
      {"storage refused Board-Secret-2025_mixed.wav (403)", true, ".wav name inside a text"},
      {"could not open \"standup.mp4\": gone", true, ".mp4 name in quotes"},
      {"meeting.wav.txt", true, ".wav name before another ending"},
      {"a.wav,b.mp4", true, "names in a list"},
      {"the .wave form", false, "an ending that goes on"},
      {"clip.mp45", false, "a longer ending"},
      {"Only .mp4 files are allowed", false, "an ending with no name before it"},
      {"(.wav)", false, "an ending after a bracket"},
      {".mp4", false, "the ending alone"},
      {"take-2.mp4", true, "a name ending in a digit"},
      {"my_take.wav", true, "a name with an underscore"},
      {"r\xc3\xa9union.mp4", true, "a name beyond ASCII"},
      {"\xe4\xbc\x9a\xe8\xae\xae.wav", true, "a name of characters beyond ASCII only"},
      {"upload gladia-audio-1234.raw", true, "speech-service audio name"},
      {"Bearer abc.def", true, "bearer token"},
      {"Bearer", false, "the word alone"},
      {"bearer abc", true, "lower-case bearer"},
      {"BEARER abc", true, "bearer in capitals"},
      {"bEaReR abc", true, "bearer in mixed case"},
      {"bearer", false, "the lower-case word alone"},
      {"token: Bearer abc", false, "Bearer not at the start"},
      {"", false, "empty"},
      {"Failed to upload file to storage: status 500", false, "plain error"},
  };
  for (const auto& c : cases) EXPECT_EQ(is_sensitive_text(c.text), c.sensitive) << c.why;
}

TEST(Scrubbing, ExtraDataIsScrubbedAtAnyDepthKeysStay) {
  Report report;
  report.extra = {
      {"/Recordings/ key stays", "ok"},
      {"nested", {{"list", Json::array({"fine", "/x/Recordings/a_mic.wav", 3, nullptr, true})}}},
      {"number", 1.5},
      {"token", "Bearer t"},
  };
  scrub_event(report, "");
  EXPECT_EQ(report.extra,
            (Json{
                {"/Recordings/ key stays", "ok"},
                {"nested", {{"list", Json::array({"fine", "[scrubbed]", 3, nullptr, true})}}},
                {"number", 1.5},
                {"token", "[scrubbed]"},
            }));
}

TEST(Scrubbing, ScrubEventCoversEveryPartItShould) {
  Report report;
  report.message = "upload of /home/u/Downloads/QuorvelAI/Recordings/a.wav failed";
  report.extra = {{"note", "clip.mp4"}, {"count", 2}};
  report.event_fields = {{"path", "/home/u/Downloads/QuorvelAI/Recordings/a_loopback.wav"},
                         {"error", "error sending request for url (https://s.example/o?sig=x)"}};
  report.tags = {{"source", "frontend"}, {"auth", "Bearer xyz"}, {"kind", "upload"}};
  report.breadcrumbs.push_back(
      Breadcrumb{.category = "meeting_core",
                 .level = "info",
                 .message = "Bearer leaked",
                 .data = {{"outer", {{"paths", Json::array({"/Recordings/x", "keep me"})}}}}});
  report.breadcrumbs.push_back(Breadcrumb{.category = "meeting_core",
                                          .level = "warning",
                                          .message = "open https://a.example/cb?code=123",
                                          .data = Json::object()});
  report.exception = {{"values", Json::array({{{"type", "panic"},
                                               {"value", "fetch https://x.example/p?token=1"}}})}};
  report.contexts["location"] = {{"file", "/work/Recordings/src.cpp"}};

  scrub_event(report, "");

  EXPECT_EQ(report.tags, (std::map<std::string, std::string>{
                             {"source", "backend"}, {"auth", "[scrubbed]"}, {"kind", "upload"}}));
  EXPECT_EQ(report.message, "[scrubbed]");
  EXPECT_EQ(report.extra, (Json{{"note", "[scrubbed]"}, {"count", 2}}));
  EXPECT_EQ(report.event_fields,
            (Json{{"path", "[scrubbed]"},
                  {"error", "error sending request for url (https://s.example/o)"}}));
  EXPECT_EQ(report.breadcrumbs[0].message, "[scrubbed]");
  EXPECT_EQ(report.breadcrumbs[0].data,
            (Json{{"outer", {{"paths", Json::array({"[scrubbed]", "keep me"})}}}}));
  EXPECT_EQ(report.breadcrumbs[1].message, "open https://a.example/cb");
  // Exception keeps its text except for the query; other contexts are not touched.
  EXPECT_EQ(report.exception["values"][0]["value"], "fetch https://x.example/p");
  EXPECT_EQ(report.contexts["location"]["file"], "/work/Recordings/src.cpp");
}

TEST(Scrubbing, AServiceAnswerNamingTheFileIsScrubbedInFieldsAndBreadcrumbs) {
  const std::string answer = "storage refused Board-Secret-2025-03-01_mixed.wav: quota exceeded";
  Report report;
  report.message = "upload failed";
  report.event_fields = {{"error", answer}};
  report.breadcrumbs.push_back(Breadcrumb{.category = "meeting_core::services::upload",
                                          .level = "warning",
                                          .message = "retrying: " + answer,
                                          .data = {{"error", answer}}});
  scrub_event(report, "");
  EXPECT_EQ(report.message, "upload failed");
  EXPECT_EQ(report.event_fields, (Json{{"error", "[scrubbed]"}}));
  EXPECT_EQ(report.breadcrumbs[0].message, "[scrubbed]");
  EXPECT_EQ(report.breadcrumbs[0].data, (Json{{"error", "[scrubbed]"}}));
}

TEST(HomePaths, KeepOnlyWhatFollowsTheHomeFolder) {
  const struct {
    const char* text;
    const char* home;
    const char* shown;
  } cases[] = {
      {"/home/alice/.local/bin/quorvel-ai", "/home/alice", "~/.local/bin/quorvel-ai"},
      {"/home/alice/.local/bin/quorvel-ai", "/home/alice/", "~/.local/bin/quorvel-ai"},
      {"/home/alice", "/home/alice", "~"},
      {"cannot read /home/alice/notes.txt or /home/alice/x", "/home/alice",
       "cannot read ~/notes.txt or ~/x"},
      {"\"/home/alice/a\": gone", "/home/alice", "\"~/a\": gone"},
      {"/home/alice2/a", "/home/alice", "/home/alice2/a"},
      {"/home/alice.old/a", "/home/alice", "/home/alice.old/a"},
      {"/mnt/home/alice/a", "/home/alice", "/mnt/home/alice/a"},
      {"file:///home/alice/a", "/home/alice", "file://~/a"},
      {"/usr/lib/libc.so.6", "/home/alice", "/usr/lib/libc.so.6"},
      {"/home/alice/a", "", "/home/alice/a"},
      {"/home/alice/a", "/", "/home/alice/a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shorten_home_paths(c.text, c.home), c.shown) << c.text << " under " << c.home;
  }
}

// The report of a copy of the program under a user's home: the program's path sits in every
// frame of both kinds of stack, and start-up lines name folders under the home.
TEST(HomePaths, NoTextOfAReportKeepsTheHomeFolder) {
  const std::string home = "/home/alice-test";
  const std::string exe = home + "/.local/bin/quorvel-ai";
  const Json frames = {{"frames", Json::array({{{"instruction_addr", "0x1"}, {"package", exe}},
                                               {{"instruction_addr", "0x2"},
                                                {"package", "/usr/lib/libglib-2.0.so.0"},
                                                {"function", "g_main_loop_run"}}})}};
  Report report;
  report.message = "could not write " + home + "/.local/share/QuorvelAI/token";
  report.extra = {{"folder", home + "/Documents"}};
  report.event_fields = {{"data_dir", home + "/.local/share/QuorvelAI"}};
  report.tags = {{"where", home}};
  report.breadcrumbs.push_back(Breadcrumb{.category = "meeting_core",
                                          .level = "info",
                                          .message = "logs in " + home + "/.local/share",
                                          .data = {{"dirs", Json::array({home + "/Downloads"})}}});
  report.exception = {
      {"values",
       Json::array({{{"type", "panic"}, {"value", "at " + exe}, {"stacktrace", frames}}})}};
  report.threads = {{"values", Json::array({{{"current", true}, {"stacktrace", frames}}})}};
  report.contexts["location"] = {{"file", home + "/src/main.cpp"}, {"line", 3}};

  scrub_event(report, home);

  const std::string sent = report_to_json(report).dump();
  EXPECT_EQ(sent.find("alice"), std::string::npos) << sent;
  EXPECT_EQ(report.threads["values"][0]["stacktrace"]["frames"][0]["package"],
            "~/.local/bin/quorvel-ai");
  EXPECT_EQ(report.exception["values"][0]["stacktrace"]["frames"][0]["package"],
            "~/.local/bin/quorvel-ai");
  EXPECT_EQ(report.exception["values"][0]["stacktrace"]["frames"][1]["package"],
            "/usr/lib/libglib-2.0.so.0");
  EXPECT_EQ(report.exception["values"][0]["value"], "at ~/.local/bin/quorvel-ai");
  EXPECT_EQ(report.message, "could not write ~/.local/share/QuorvelAI/token");
  EXPECT_EQ(report.breadcrumbs[0].data, (Json{{"dirs", Json::array({"~/Downloads"})}}));
  EXPECT_EQ(report.contexts["location"]["file"], "~/src/main.cpp");
}

// Stack frames go through the same rules as every other text.
TEST(Scrubbing, StackFramesAreScrubbed) {
  Report report;
  report.threads = {
      {"values",
       Json::array({{{"stacktrace",
                      {{"frames", Json::array({{{"package", "/opt/x/Recordings/lib.so"}},
                                               {{"function", "open_gladia-audio-1.raw"}},
                                               {{"package", "/usr/lib/libc.so.6"}}})}}}}})}};
  scrub_event(report, "");
  EXPECT_EQ(report.threads["values"][0]["stacktrace"]["frames"],
            (Json::array({{{"package", "[scrubbed]"}},
                          {{"function", "[scrubbed]"}},
                          {{"package", "/usr/lib/libc.so.6"}}})));
}

TEST(Scrubbing, BeforeSendHookNeverDropsAReport) {
  Report report;
  report.message = "fine";
  const auto out = before_send_hook(report);
  EXPECT_EQ(out.message, "fine");
  EXPECT_EQ(out.tags.at("source"), "backend");
}

TEST(UrlQueries, AreCutFromTexts) {
  const struct {
    const char* text;
    const char* stripped;
  } cases[] = {
      {"no links here", "no links here"},
      {"https://s.example/b/o?X-Goog-Signature=abc&X-Goog-Credential=a%2Fb",
       "https://s.example/b/o"},
      {"error sending request for url (https://s.example/o?sig=1): timed out",
       "error sending request for url (https://s.example/o): timed out"},
      {"two: http://a/x?1 and quorvel://b/y?code=2#frag end",
       "two: http://a/x and quorvel://b/y end"},
      {"fragment only https://a/x#keep", "fragment only https://a/x#keep"},
      {"quoted \"https://a/x?y=1\" stays quoted", "quoted \"https://a/x\" stays quoted"},
      {"what? https://a/x no query", "what? https://a/x no query"},
      {"not a scheme ://x?y", "not a scheme ://x?y"},
      {"quorvel://?code=1", "quorvel://"},
  };
  for (const auto& c : cases) EXPECT_EQ(strip_url_queries(c.text), c.stripped) << c.text;
}

TEST(UrlQueries, LinksForLogsKeepSchemeHostAndPath) {
  const struct {
    const char* link;
    const char* shown;
  } cases[] = {
      {"quorvel://quorvel.desktop/auth/result?code=x", "quorvel://quorvel.desktop/auth/result"},
      {"quorvel://quorvel.desktop/auth/result#access_token=t",
       "quorvel://quorvel.desktop/auth/result"},
      {"quorvel://user:secret@host:8080/p?q", "quorvel://host:8080/p"},
      {"quorvel://", "quorvel://"},
      {"quorvel://host", "quorvel://host"},
      {"quorvel://host?x=1", "quorvel://host"},
      {"plain?text=1", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(redact_link(c.link), c.shown) << c.link;
}

}  // namespace
}  // namespace quorvel::telemetry

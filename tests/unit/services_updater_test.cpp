// The updater's version rule and its release manifest.
#include <gtest/gtest.h>

#include "base/json.hpp"
#include "framework/services/updater.hpp"
#include "framework/services/updater_signature.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using framework::services::check_signed_version;
using framework::services::compare_semver;
using framework::services::parse_semver;
using framework::services::read_release_manifest;

// Covers the decisions the updater makes from text alone: how versions parse and order, what a
// release manifest offers to a given machine, and whether a signature's comment names the version
// on offer. Nothing is downloaded or installed. The parts build on each other, as a manifest's
// version must parse and be newer than the running one before its download entry matters.
TEST(ServicesUpdaterVersion, OnlyStrictlyNewerVersionsAreOffered) {
  struct Case {
    const char* candidate;
    bool offered;  // against the running "2.0.0"
  };
  // Numbers compare as numbers, so 2.0.10 is newer than 2.0.0. A pre-release ranks below its own
  // release but above earlier ones: 2.0.0-rc.1 is not offered, 2.0.1-rc.1 is. Build data is
  // ignored, which makes 2.0.0+build.7 equal to the running version.
  const Case cases[] = {
      {"2.0.1", true},          {"2.1.0", true},         {"3.0.0", true},
      {"10.0.0", true},         {"2.0.10", true},        {"2.0.0", false},
      {"1.9.9", false},         {"1.99.99", false},      {"0.0.1", false},
      {"2.0.0-beta.1", false},  {"2.0.0-rc.1", false},   {"2.0.1-rc.1", true},
      {"2.0.0+build.7", false}, {"2.0.1+build.7", true},
  };
  const auto current = parse_semver("2.0.0");
  ASSERT_TRUE(current);
  for (const auto& c : cases) {
    auto v = parse_semver(c.candidate);
    ASSERT_TRUE(v) << c.candidate;
    EXPECT_EQ(compare_semver(*v, *current) > 0, c.offered) << c.candidate;
  }
}

// Numeric parts compare by value, so beta.2 is below beta.11, and a number ranks below a word, so
// alpha.1 is below alpha.beta. With the rest equal, the version with fewer parts is lower.
TEST(ServicesUpdaterVersion, PreReleasesOrderAsSemanticVersionsSay) {
  // Each is lower than the next.
  const char* ordered[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta",
                           "1.0.0-beta",  "1.0.0-beta.2",  "1.0.0-beta.11",
                           "1.0.0-rc.1",  "1.0.0",         "1.0.1",
                           "1.1.0",       "2.0.0"};
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    auto a = parse_semver(ordered[i]);
    auto b = parse_semver(ordered[i + 1]);
    ASSERT_TRUE(a && b) << ordered[i] << " " << ordered[i + 1];
    // Compared in both directions, because a comparison that ignored a difference or always gave
    // the same sign could pass just one of them.
    EXPECT_LT(compare_semver(*a, *b), 0) << ordered[i] << " < " << ordered[i + 1];
    EXPECT_GT(compare_semver(*b, *a), 0) << ordered[i + 1] << " > " << ordered[i];
  }
}

TEST(ServicesUpdaterVersion, MalformedVersionsAreRejected) {
  // Exactly three numbers without leading zeros are required, and the rule for zeros holds for
  // numeric pre-release parts too ("-01"). Surrounding spaces are not trimmed. The last entry has
  // twenty digits, more than 64 bits can hold, and must be rejected, not wrapped round.
  for (const char* text :
       {"", "2", "2.0", "2.0.0.0", "v2.0.1", "02.0.1", "2.01.0", "2.0.-1", "2.0.1-", "2.0.1-01",
        "2.0.1-a..b", "2.0.1+", "x.y.z", " 2.0.1", "2.0.1 ", "99999999999999999999.0.0"}) {
    EXPECT_FALSE(parse_semver(text)) << "'" << text << "'";
  }
}

// A complete manifest in which only the version varies. The two machines have different addresses
// and signatures, so picking the wrong entry shows.
Json manifest(const std::string& version) {
  return Json{
      {"version", version},
      {"date", "2025-06-01T12:00:00Z"},
      {"notes", "Faster uploads"},
      {"files",
       {{"x86_64", {{"url", "https://quorvel.example/dl/quorvel-ai"}, {"signature", "c2ln"}}},
        {"aarch64", {{"url", "https://quorvel.example/dl/arm"}, {"signature", "YXJt"}}}}}};
}

TEST(ServicesUpdaterManifest, ANewerReleaseIsReadForThisMachine) {
  auto release = read_release_manifest(manifest("2.0.1").dump(), "2.0.0", "x86_64");
  ASSERT_TRUE(release) << release.error();
  // The result has two layers: the outer one fails for a broken manifest, the inner one is empty
  // when there is nothing to offer. Both must be checked before the fields are read.
  ASSERT_TRUE(*release);
  EXPECT_EQ((*release)->version, "2.0.1");
  EXPECT_EQ((*release)->date, "2025-06-01T12:00:00Z");
  EXPECT_EQ((*release)->notes, "Faster uploads");
  EXPECT_EQ((*release)->url, "https://quorvel.example/dl/quorvel-ai");
  EXPECT_EQ((*release)->signature, "c2ln");
  auto arm = read_release_manifest(manifest("2.0.1").dump(), "2.0.0", "aarch64");
  ASSERT_TRUE(arm && *arm);
  EXPECT_EQ((*arm)->url, "https://quorvel.example/dl/arm");
}

TEST(ServicesUpdaterManifest, SameOrOlderReleasesOfferNothing) {
  for (const char* v : {"2.0.0", "1.9.0", "2.0.0-rc.2"}) {
    auto release = read_release_manifest(manifest(v).dump(), "2.0.0", "x86_64");
    ASSERT_TRUE(release) << v << ": " << release.error();
    EXPECT_FALSE(*release) << v;
  }
  // Nothing offered needs no download for this machine either.
  Json bare{{"version", "1.0.0"}};
  // The manifest has no files at all, yet this is no error: the version is judged first, and an
  // older one ends the reading there.
  auto none = read_release_manifest(bare.dump(), "2.0.0", "x86_64");
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

TEST(ServicesUpdaterManifest, BrokenManifestsFailWithTheirReason) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Both broken copies carry a newer version; with an old one the reading would stop before it
  // reached the download entries.
  Json no_url = manifest("2.0.1");
  no_url["files"]["x86_64"].erase("url");
  Json no_files = manifest("2.0.1");
  no_files.erase("files");
  // A version given as the number 201 counts as missing, while a string that does not parse is
  // quoted back in the error.
  const Case cases[] = {
      {"not json", "the release manifest is not a JSON object"},
      {"[1,2]", "the release manifest is not a JSON object"},
      {R"({"notes":"x"})", "the release manifest has no version"},
      {R"({"version":201})", "the release manifest has no version"},
      {R"({"version":"2.0.x"})", "the release manifest's version 2.0.x is not a valid version"},
      {no_files.dump(), "the release manifest has no download for x86_64"},
      {no_url.dump(), "the release manifest's download for x86_64 needs a url and a signature"},
  };
  for (const auto& c : cases) {
    auto release = read_release_manifest(c.text, "2.0.0", "x86_64");
    ASSERT_FALSE(release) << c.text;
    EXPECT_EQ(release.error(), c.error) << c.text;
  }
  // The manifest is sound but lists no entry for this machine. With a newer version that is an
  // error, not an empty offer.
  auto riscv = read_release_manifest(manifest("2.0.1").dump(), "2.0.0", "riscv64");
  ASSERT_FALSE(riscv);
  EXPECT_EQ(riscv.error(), "the release manifest has no download for riscv64");
}

TEST(ServicesUpdaterSignedVersion, OnlyASignatureThatNamesTheOfferedVersionPasses) {
  struct Case {
    const char* comment;
    std::optional<std::string> error;  // nothing: passes for the offered "2.0.1"
  };
  const std::string none =
      "the update's signature names no version, so it cannot be installed "
      "as 2.0.1";
  // Fields are separated by tabs or spaces, and only one that starts with "version:" counts, so a
  // version inside a file name or in free text does not. The whole value is compared: 2.0.10 does
  // not pass as 2.0.1. When two are given the later one decides, and an empty one counts as none.
  const Case cases[] = {
      {"version:2.0.1", std::nullopt},
      {"timestamp:1700000000\tfile:quorvel-ai\tversion:2.0.1", std::nullopt},
      {"version:2.0.1 file:quorvel-ai-x86_64", std::nullopt},
      {"version:1.9.0", "the update's signature is for version 1.9.0, not for the offered 2.0.1"},
      {"version:2.0.10", "the update's signature is for version 2.0.10, not for the offered 2.0.1"},
      {"version:2.0.1 version:1.9.0",
       "the update's signature is for version 1.9.0, not for the offered 2.0.1"},
      {"version:", none},
      {"release", none},
      {"timestamp:1700000000\tfile:quorvel-ai-2.0.1", none},
      {"release version 2.0.1", none},
      {"", none},
  };
  for (const auto& c : cases) {
    auto named = check_signed_version(c.comment, "2.0.1");
    // The error is read only on the failing side, after the assertion has shown that there is one.
    if (!c.error) {
      EXPECT_TRUE(named) << c.comment << ": " << named.error();
    } else {
      ASSERT_FALSE(named) << c.comment;
      EXPECT_EQ(named.error(), *c.error) << c.comment;
    }
  }
}

}  // namespace
}  // namespace quorvel::test

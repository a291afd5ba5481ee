// Release signatures made by Debian's minisign with keys made here, checked by the updater on
// the file they sign.
#include <gtest/gtest.h>

#include "fakes/update_feed.hpp"
#include "framework/services/updater_signature.hpp"
#include "platform/files.hpp"

namespace quorvel::test {
namespace {

using framework::services::parse_update_public_key;
using framework::services::verify_update_signature;

// Replaces one Base64 line of a signature file (0-based) after `edit` changed its decoded bytes.
std::string edit_line(const std::string& signature_b64, std::size_t line,
                      const std::function<void(std::string&)>& edit) {
  std::string text = unbase64(signature_b64);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    auto nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl - start));
    start = nl == std::string::npos ? text.size() : nl + 1;
  }
  edit(lines.at(line));
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return base64(out);
}

class UpdaterSignatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = MinisignKey::create(dir, "release");
    ASSERT_TRUE(made) << "minisign could not make a key";
    key = *made;
    auto other_made = MinisignKey::create(dir, "other");
    ASSERT_TRUE(other_made);
    other = *other_made;
    payload = std::string(
                  "\x7f"
                  "ELF fake program ") +
              std::string(3 * 1024 * 1024 + 17, 'q');  // read in more than one piece
    file = dir.file("quorvel-ai");
    write_bytes(file, payload);
  }

  ScratchDir dir;
  MinisignKey key;
  MinisignKey other;
  std::string payload;
  std::string file;
};

TEST_F(UpdaterSignatureTest, VerificationTable) {
  auto pub = parse_update_public_key(key.public_key_setting());
  ASSERT_TRUE(pub) << pub.error();
  auto hashed = key.sign(file, false, "timestamp:1 file:quorvel-ai");
  auto legacy = key.sign(file, true, "timestamp:1 file:quorvel-ai");
  auto foreign = other.sign(file);
  ASSERT_TRUE(hashed && legacy && foreign);

  std::string flipped_file = payload;
  flipped_file[5000] ^= 0x01;

  // The trusted comment, changed after signing.
  const std::string comment_changed = edit_line(*hashed, 2, [](std::string& l) { l += "x"; });
  // The key id inside the signature line (bytes 2..9 of the decoded line), changed.
  const std::string id_changed = edit_line(*hashed, 1, [](std::string& l) {
    std::string raw = unbase64(l);
    raw[2] ^= 0x40;
    l = base64(raw);
  });
  // The algorithm of a hashed signature relabelled as legacy.
  const std::string relabelled = edit_line(*hashed, 1, [](std::string& l) {
    std::string raw = unbase64(l);
    raw[1] = 'd';
    l = base64(raw);
  });

  struct Case {
    const char* name;
    std::string data;
    std::string signature;
    std::optional<std::string> error;  // nothing: verifies; else a part of the refusal
  };
  const std::string wrong_key =
      "not with the configured key " + framework::services::key_id_text(pub->key_id);
  const Case cases[] = {
      {"hashed form", payload, *hashed, std::nullopt},
      {"legacy form", payload, *legacy, std::nullopt},
      {"flipped byte in the file, hashed", flipped_file, *hashed,
       "the update's signature does not verify"},
      {"flipped byte in the file, legacy", flipped_file, *legacy,
       "the update's signature does not verify"},
      {"truncated file", payload.substr(0, payload.size() - 1), *hashed,
       "the update's signature does not verify"},
      {"trusted comment changed", payload, comment_changed,
       "the update's trusted comment does not verify"},
      {"algorithm relabelled", payload, relabelled, "the update's signature does not verify"},
      {"key id mismatch", payload, id_changed, wrong_key},
      {"another key", payload, *foreign, wrong_key},
      {"not Base64", payload, "!!!", "invalid update signature: not Base64"},
      {"not a signature file", payload, base64("hello\n"),
       "invalid update signature: not a signature file"},
  };
  for (const auto& c : cases) {
    const std::string signed_file = dir.file("case");
    write_bytes(signed_file, c.data);
    auto opened = platform::ReadFile::open(signed_file);
    ASSERT_TRUE(opened) << opened.error();
    auto verdict = verify_update_signature(opened->fd(), c.signature, *pub);
    if (!c.error) {
      ASSERT_TRUE(verdict) << c.name << ": " << verdict.error();
      EXPECT_EQ(verdict->trusted_comment, "timestamp:1 file:quorvel-ai") << c.name;
    } else {
      ASSERT_FALSE(verdict) << c.name;
      EXPECT_NE(verdict.error().find(*c.error), std::string::npos)
          << c.name << ": " << verdict.error();
    }
  }
}

TEST_F(UpdaterSignatureTest, KeySettingsAreParsedOrRefused) {
  auto pub = parse_update_public_key(key.public_key_setting());
  ASSERT_TRUE(pub);
  // The key id minisign prints in the key file's comment is the one we read.
  const std::string file_text = unbase64(key.public_key_setting());
  EXPECT_NE(file_text.find(framework::services::key_id_text(pub->key_id)), std::string::npos)
      << file_text;
  EXPECT_FALSE(parse_update_public_key(""));
  EXPECT_FALSE(parse_update_public_key("@@@"));
  EXPECT_FALSE(parse_update_public_key(base64("untrusted comment: only a comment\n")));
  EXPECT_FALSE(parse_update_public_key(base64("untrusted comment: x\nRWQ=\n")));
}

TEST(UpdaterConfiguredKey, TheShippedKeySettingIsAValidKey) {
  // config/native-settings.json carries the maker's key in the configured form.
  const std::string setting =
      "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgNTE1NjM1ODI5QzJEREQ1MApSV1JRM1MyY2dqVl"
      "dVZlk4TE02NjN5ZSs0RG13SU94eUFjTjUwUWRXK3pJZkdiNEl0QXg0Y25rNAo=";
  auto pub = parse_update_public_key(setting);
  ASSERT_TRUE(pub) << pub.error();
  EXPECT_EQ(framework::services::key_id_text(pub->key_id), "515635829C2DDD50");
}

TEST(UpdaterKeyId, IsPrintedLikeTheKeyFileCommentWithoutLeadingZeros) {
  // Stored little-endian; a zero top byte (one key in 256) makes the printed id shorter.
  const struct {
    std::array<std::uint8_t, 8> id;
    const char* text;
  } cases[] = {
      {{0x50, 0xDD, 0x2D, 0x9C, 0x82, 0x35, 0x56, 0x51}, "515635829C2DDD50"},
      {{0x22, 0x63, 0x85, 0x9F, 0xBC, 0x3B, 0xEF, 0x00}, "EF3BBC9F856322"},
      {{0x0A, 0, 0, 0, 0, 0, 0, 0x0B}, "B0000000000000A"},
      {{}, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(framework::services::key_id_text(c.id), c.text);
}

}  // namespace
}  // namespace quorvel::test

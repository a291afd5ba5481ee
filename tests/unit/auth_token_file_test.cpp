// The token file: where it lives, its exact text, its private modes and atomic replacement,
// what a cut-short replacement leaves, the silent load, the delete, and the sealing under a key
// from a key store.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "auth/auth_state.hpp"
#include "platform/token_protection.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::auth;
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

unsigned mode_of(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A key store in memory; it can be made to be absent or to refuse.
class MemoryKeyStore final : public platform::KeyStore {
 public:
  [[nodiscard]] std::expected<std::optional<std::string>, platform::KeyStoreError> lookup()
      override {
    ++lookups;
    if (unavailable) return std::unexpected(platform::KeyStoreError{true, "no bus"});
    return key;
  }
  [[nodiscard]] std::expected<void, platform::KeyStoreError> store(std::string_view text) override {
    if (unavailable) return std::unexpected(platform::KeyStoreError{true, "no bus"});
    if (refuse) return std::unexpected(platform::KeyStoreError{false, "the keyring is locked"});
    key = std::string(text);
    return {};
  }
  std::optional<std::string> key;
  bool unavailable = false;
  bool refuse = false;
  int lookups = 0;
};

class TokenFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorvel-tokens-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    save_env("XDG_DATA_HOME");
    save_env("HOME");
    ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    platform::install_token_protection(std::make_shared<platform::PlainTokenProtection>());
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    fs::remove_all(dir_);
  }
  void save_env(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  fs::path folder() const { return dir_ / "data" / "QuorvelAI"; }
  fs::path token_file() const { return folder() / "auth_tokens.json"; }

  fs::path dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(TokenFile, LivesInTheApplicationDataFolder) {
  EXPECT_EQ(persisted_auth_path(), token_file());
  ::setenv("HOME", (dir_ / "home").c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(persisted_auth_path(), dir_ / "home/.local/share/QuorvelAI/auth_tokens.json");
  ::setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
  EXPECT_EQ(persisted_auth_path(), dir_ / "home/.local/share/QuorvelAI/auth_tokens.json");
}

TEST_F(TokenFile, SaveWritesTheCompactTextPrivatelyAndAtomically) {
  ASSERT_FALSE(fs::exists(folder()));
  ASSERT_TRUE(save_persisted_auth("acc", std::string("ref"), std::string("https://auth/")));
  EXPECT_EQ(read_bytes(token_file()),
            R"({"access_token":"acc","refresh_token":"ref","auth_api_base_url":"https://auth/"})");
  EXPECT_EQ(mode_of(folder()), 0700u);
  EXPECT_EQ(mode_of(token_file()), 0600u);

  // A later save replaces the whole file and leaves no temporary file beside it.
  ::chmod(token_file().c_str(), 0644);
  ASSERT_TRUE(save_persisted_auth("acc2", std::nullopt, std::nullopt));
  EXPECT_EQ(read_bytes(token_file()),
            R"({"access_token":"acc2","refresh_token":null,"auth_api_base_url":null})");
  EXPECT_EQ(mode_of(token_file()), 0600u);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"auth_tokens.json"});
  EXPECT_EQ(load_persisted_auth(), (PersistedAuth{"acc2", std::nullopt, std::nullopt}));
}

TEST_F(TokenFile, SaveFailures) {
  write_bytes(dir_ / "file", "x");
  ::setenv("XDG_DATA_HOME", (dir_ / "file").c_str(), 1);
  EXPECT_EQ(save_persisted_auth("a", std::nullopt, std::nullopt).error(),
            "Create dir failed: Not a directory (os error 20)");

  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  // Without HOME the account database still names a home; only check the text when none.
  if (!persisted_auth_path()) {
    EXPECT_EQ(save_persisted_auth("a", std::nullopt, std::nullopt).error(),
              "Could not resolve app data dir");
  }
  ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  EXPECT_EQ(save_persisted_auth("bad\xFF", std::nullopt, std::nullopt).error().substr(0, 18),
            "Serialize failed: ");
}

TEST_F(TokenFile, LoadGivesNothingSilentlyAndLeavesTheFileAlone) {
  EXPECT_EQ(load_persisted_auth(), std::nullopt) << "no file";
  for (std::string bytes : {std::string(R"({"refresh_token":"r"})"), std::string(R"(["a","r"])"),
                            std::string("\xEF\xBB\xBF{\"access_token\":\"a\"}"),
                            std::string("{\"access_token\":\"a\xC0\"}"), std::string(""),
                            std::string("QVSEAL1") + '\0' + "garbage"}) {
    write_bytes(token_file(), bytes);
    EXPECT_EQ(load_persisted_auth(), std::nullopt) << bytes;
    EXPECT_EQ(read_bytes(token_file()), bytes);
  }
  write_bytes(token_file(), "\n [\"a\", \"r\", null] \r\n");
  EXPECT_EQ(load_persisted_auth(), (PersistedAuth{"a", "r", std::nullopt}));
}

TEST_F(TokenFile, ClearDeletesAndNeverFails) {
  clear_persisted_auth();
  ASSERT_TRUE(save_persisted_auth("a", std::nullopt, std::nullopt));
  clear_persisted_auth();
  EXPECT_FALSE(fs::exists(token_file()));
  EXPECT_EQ(load_persisted_auth(), std::nullopt);
}

TEST_F(TokenFile, SealedUnderTheStoredKeyAndPlainFilesStillRead) {
  auto keys = std::make_shared<MemoryKeyStore>();
  platform::install_token_protection(platform::make_sealing_protection(keys));

  // A plain file from before is read, and the next save seals it.
  write_bytes(token_file(), R"({"access_token":"old"})");
  EXPECT_EQ(load_persisted_auth(), (PersistedAuth{"old", std::nullopt, std::nullopt}));

  ASSERT_TRUE(save_persisted_auth("secret-access", std::string("secret-refresh"), std::nullopt));
  ASSERT_TRUE(keys->key);
  const std::string sealed = read_bytes(token_file());
  EXPECT_TRUE(sealed.starts_with(platform::kSealedMagic));
  EXPECT_EQ(sealed.find("secret"), std::string::npos);
  EXPECT_EQ(load_persisted_auth(),
            (PersistedAuth{"secret-access", "secret-refresh", std::nullopt}));

  // A fresh process finds the same key in the store.
  platform::install_token_protection(platform::make_sealing_protection(keys));
  EXPECT_EQ(load_persisted_auth()->access_token, "secret-access");

  // Under another key (another user, a reset keyring) nothing is restored.
  auto other = std::make_shared<MemoryKeyStore>();
  platform::install_token_protection(platform::make_sealing_protection(other));
  EXPECT_EQ(load_persisted_auth(), std::nullopt);
  EXPECT_EQ(read_bytes(token_file()), sealed);
}

TEST_F(TokenFile, WithoutAKeyStoreThePlainFormIsKept) {
  auto keys = std::make_shared<MemoryKeyStore>();
  keys->unavailable = true;
  platform::install_token_protection(platform::make_sealing_protection(keys));
  ASSERT_TRUE(save_persisted_auth("a", std::nullopt, std::nullopt));
  EXPECT_EQ(read_bytes(token_file()),
            R"({"access_token":"a","refresh_token":null,"auth_api_base_url":null})");
  EXPECT_EQ(mode_of(token_file()), 0600u);
  EXPECT_EQ(load_persisted_auth()->access_token, "a");
}

TEST_F(TokenFile, AStoreThatRefusesTheKeyFailsTheSave) {
  auto keys = std::make_shared<MemoryKeyStore>();
  keys->refuse = true;
  platform::install_token_protection(platform::make_sealing_protection(keys));
  EXPECT_EQ(save_persisted_auth("a", std::nullopt, std::nullopt).error(),
            "Protect failed: the keyring is locked");
  EXPECT_FALSE(fs::exists(token_file()));
}

TEST_F(TokenFile, TheRestoreWritesAllThreeValues) {
  write_bytes(token_file(), R"({"access_token":"a","auth_api_base_url":"u"})");
  auto auth = std::make_shared<SharedAuthState>();
  auth->state.set_tokens("x", "y", "z");
  start_restore(auth);
  EXPECT_EQ(auth->copy(), (AuthState{"a", std::nullopt, "u"}));
}

TEST_F(TokenFile, StaleTemporaryFilesAreRemovedAndNothingElse) {
  enum class Kind { file, link, folder };
  struct Case {
    const char* name;
    Kind kind;
    bool removed;
  };
  const Case cases[] = {
      {".auth_tokens.json.Ab12Z9", Kind::file, true},
      {".auth_tokens.json.zzzzzz", Kind::file, true},
      {".auth_tokens.json.Ab12Z", Kind::file, false},    // one character short
      {".auth_tokens.json.Ab12Z90", Kind::file, false},  // one character over
      {".auth_tokens.json.Ab-2Z9", Kind::file, false},   // not a letter or digit
      {"auth_tokens.json.Ab12Z9", Kind::file, false},    // no leading dot
      {".other.json.Ab12Z9", Kind::file, false},
      {"auth_tokens.json", Kind::file, false},
      {".auth_tokens.json.Lnk123", Kind::link, false},
      {".auth_tokens.json.Dir123", Kind::folder, false},
  };
  const fs::path target = dir_ / "link-target";
  write_bytes(target, "kept");
  for (const auto& c : cases) {
    const fs::path path = folder() / c.name;
    switch (c.kind) {
      case Kind::file:
        write_bytes(path, "partial");
        break;
      case Kind::link:
        fs::create_symlink(target, path);
        break;
      case Kind::folder:
        fs::create_directories(path);
        break;
    }
  }
  SharedAuthState auth;
  remove_stale_token_temporaries(auth);
  for (const auto& c : cases) {
    EXPECT_EQ(fs::exists(fs::symlink_status(folder() / c.name)), !c.removed) << c.name;
  }
  EXPECT_EQ(read_bytes(target), "kept");

  // Without the folder there is nothing to do.
  fs::remove_all(folder());
  remove_stale_token_temporaries(auth);
}

}  // namespace
}  // namespace quorvel

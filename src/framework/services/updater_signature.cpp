#include "framework/services/updater_signature.hpp"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel::framework::services {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";

void ensure_sodium() {
  static const int ready = sodium_init();
  (void)ready;  // 1 (already initialised) is as good as 0; -1 cannot happen on Linux
}

std::optional<std::vector<std::uint8_t>> from_base64(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \t\r\n", &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::optional<std::string> decoded_text(std::string_view base64) {
  auto bytes = from_base64(base64);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::string key_id_text(const std::array<std::uint8_t, 8>& id) {
  // The id is stored little-endian; key files print it as one upper-case hex number, so an id
  // whose top byte is zero is shorter than sixteen digits there and here alike.
  std::uint64_t value = 0;
  for (std::size_t i = id.size(); i-- > 0;) value = (value << 8) | id[i];
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, 16);
  (void)ec;  // sixteen digits always fit
  std::string out(buf, end);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

std::expected<UpdatePublicKey, std::string> parse_update_public_key(std::string_view setting) {
  const auto bad = [](std::string_view why) {
    return std::unexpected("invalid update public key: " + std::string(why));
  };
  auto text = decoded_text(setting);
  if (!text) return bad("not Base64");
  std::optional<std::string_view> key_line;
  for (auto line : split_lines(*text)) {
    if (!line.starts_with(kUntrusted)) {
      key_line = line;
      break;
    }
  }
  if (!key_line) return bad("no key line");
  auto raw = from_base64(*key_line);
  if (!raw || raw->size() != 42) return bad("the key line does not hold a 42-byte key");
  if ((*raw)[0] != 'E' || (*raw)[1] != 'd') return bad("not an Ed25519 key");
  UpdatePublicKey key;
  std::copy_n(raw->begin() + 2, 8, key.key_id.begin());
  std::copy_n(raw->begin() + 10, 32, key.key.begin());
  return key;
}

std::expected<VerifiedSignature, std::string> verify_update_signature(
    std::span<const std::uint8_t> data, std::string_view signature, const UpdatePublicKey& key) {
  ensure_sodium();
  const auto bad = [](std::string_view why) {
    return std::unexpected("invalid update signature: " + std::string(why));
  };
  auto text = decoded_text(signature);
  if (!text) return bad("not Base64");
  auto lines = split_lines(*text);
  if (lines.size() != 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted)) {
    return bad("not a signature file");
  }
  auto sig = from_base64(lines[1]);
  if (!sig || sig->size() != 74) return bad("the signature line does not hold 74 bytes");
  auto global = from_base64(lines[3]);
  if (!global || global->size() != crypto_sign_BYTES) {
    return bad("the trusted-comment signature does not hold 64 bytes");
  }

  const bool hashed = (*sig)[0] == 'E' && (*sig)[1] == 'D';
  const bool legacy = (*sig)[0] == 'E' && (*sig)[1] == 'd';
  if (!hashed && !legacy) return bad("unknown signature algorithm");

  std::array<std::uint8_t, 8> signer{};
  std::copy_n(sig->begin() + 2, 8, signer.begin());
  if (signer != key.key_id) {
    return std::unexpected("the update was signed with key " + key_id_text(signer) +
                           ", not with the configured key " + key_id_text(key.key_id));
  }
  const std::uint8_t* detached = sig->data() + 10;

  int rc = 0;
  if (hashed) {
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    rc = crypto_sign_verify_detached(detached, digest.data(), digest.size(), key.key.data());
  } else {
    rc = crypto_sign_verify_detached(detached, data.data(), data.size(), key.key.data());
  }
  if (rc != 0) return std::unexpected(std::string("the update's signature does not verify"));

  // The trusted comment is signed together with the file signature.
  const std::string_view comment = lines[2].substr(kTrusted.size());
  std::vector<std::uint8_t> signed_comment(detached, detached + crypto_sign_BYTES);
  signed_comment.insert(signed_comment.end(), comment.begin(), comment.end());
  if (crypto_sign_verify_detached(global->data(), signed_comment.data(), signed_comment.size(),
                                  key.key.data()) != 0) {
    return std::unexpected(std::string("the update's trusted comment does not verify"));
  }
  return VerifiedSignature{std::string(comment)};
}

}  // namespace quorvel::framework::services

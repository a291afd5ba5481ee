/*
 * Turns Base64 settings and signature files into Ed25519 checks on an open update file. A
 * configured key is first parsed into its id and key bytes. The signature file is then split into
 * its four lines, matched to that id and verified over the file's content, and a second signature
 * covers its trusted comment. Only a comment that passed is returned, and its version field is
 * then compared with the offered version. Failures come back as error text, and no state is kept
 * between calls beyond the one-time libsodium start-up.
 */
#include "framework/services/updater_signature.hpp"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/helpers.hpp"
#include "platform/files.hpp"

namespace quorvel::framework::services {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";

// The static local makes the initialisation run once, even when the first calls come from several
// threads together.
void ensure_sodium() {
  static const int ready = sodium_init();
  (void)ready;  // 1 (already initialised) is as good as 0; -1 cannot happen on Linux
}

std::optional<std::vector<std::uint8_t>> from_base64(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  // Room for each group of four characters plus one spare group, so unpadded or uneven text also
  // fits: 56 characters give 14 * 3 + 3 = 45 bytes, of which a 42-byte key uses 42.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // With an end pointer given, libsodium stops at a foreign character and still reports success.
  // Comparing `end` with the end of the text is what refuses trailing rubbish.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \t\r\n", &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

// The lines are views into `text`, so the caller must keep that string alive while it uses them.
// Carriage returns and trailing blank lines are dropped, blank lines between others stay:
// "a\r\n\nb\n\n" gives "a", "" and "b".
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

// Hands the file open at `fd` to `take` in pieces, from its start to its end.
template <class Take>
[[nodiscard]] std::expected<void, std::string> read_file(int fd, Take take) {
  // Pieces hold at most 1 MiB, and `take` must copy what it wants to keep because the next read
  // overwrites the buffer. A short read is harmless, since the offset advances by what was really
  // read; only a read of zero bytes ends the loop.
  std::vector<char> buffer(1 << 20);
  for (std::uint64_t offset = 0;;) {
    auto got = platform::read_some_at(fd, buffer, offset);
    if (!got) {
      return std::unexpected("cannot read the downloaded update: " +
                             base::os_error_text(got.error()));
    }
    if (*got == 0) return {};
    take(std::span<const char>(buffer.data(), *got));
    offset += *got;
  }
}

}  // namespace

std::string key_id_text(const std::array<std::uint8_t, 8>& id) {
  // The id is stored little-endian; key files print it as one upper-case hex number, so an id
  // whose top byte is zero is shorter than sixteen digits there and here alike.
  std::uint64_t value = 0;
  // Walks from the last byte to the first, so the last one becomes the most significant: 01 02
  // followed by six zero bytes is 0x201 and prints as "201".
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
  // The first line that is not an untrusted comment is taken as the key, and later lines are
  // ignored. A blank line in front of the key would therefore be taken instead and fail the size
  // check.
  for (auto line : split_lines(*text)) {
    if (!line.starts_with(kUntrusted)) {
      key_line = line;
      break;
    }
  }
  if (!key_line) return bad("no key line");
  auto raw = from_base64(*key_line);
  // The 42 bytes are 2 for the algorithm, 8 for the key id and 32 for the key itself; the fixed
  // offsets below rely on this check.
  if (!raw || raw->size() != 42) return bad("the key line does not hold a 42-byte key");
  if ((*raw)[0] != 'E' || (*raw)[1] != 'd') return bad("not an Ed25519 key");
  UpdatePublicKey key;
  std::copy_n(raw->begin() + 2, 8, key.key_id.begin());
  std::copy_n(raw->begin() + 10, 32, key.key.begin());
  return key;
}

std::expected<VerifiedSignature, std::string> verify_update_signature(int fd,
                                                                      std::string_view signature,
                                                                      const UpdatePublicKey& key) {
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

  // The case of the second letter alone selects what was signed: "ED" the digest, "Ed" the file's
  // bytes.
  const bool hashed = (*sig)[0] == 'E' && (*sig)[1] == 'D';
  const bool legacy = (*sig)[0] == 'E' && (*sig)[1] == 'd';
  if (!hashed && !legacy) return bad("unknown signature algorithm");

  std::array<std::uint8_t, 8> signer{};
  std::copy_n(sig->begin() + 2, 8, signer.begin());
  // Compared before the file is read, so a release signed with another key is refused without
  // hashing it, and the message can name both ids. The id only selects the key; the proof is the
  // signature check below.
  if (signer != key.key_id) {
    return std::unexpected("the update was signed with key " + key_id_text(signer) +
                           ", not with the configured key " + key_id_text(key.key_id));
  }
  // Skips the 2 algorithm bytes and the 8 id bytes, leaving 74 - 10 = 64 bytes of signature. The
  // pointer is into `sig`, which must stay alive and unchanged until the last check.
  const std::uint8_t* detached = sig->data() + 10;

  int rc = 0;
  // The digest is unkeyed and 64 bytes long, and must be so to match what the signer signed.
  // Memory use stays at one read buffer here, while the legacy branch grows with the file.
  if (hashed) {
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    auto read = read_file(fd, [&state](std::span<const char> piece) {
      crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(piece.data()),
                                piece.size());
    });
    if (!read) return std::unexpected(read.error());
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash_final(&state, digest.data(), digest.size());
    rc = crypto_sign_verify_detached(detached, digest.data(), digest.size(), key.key.data());
  } else {
    // The legacy form signs the bytes themselves, which the check needs whole.
    std::vector<std::uint8_t> data;
    auto read = read_file(fd, [&data](std::span<const char> piece) {
      data.insert(data.end(), piece.begin(), piece.end());
    });
    if (!read) return std::unexpected(read.error());
    rc = crypto_sign_verify_detached(detached, data.data(), data.size(), key.key.data());
  }
  if (rc != 0) return std::unexpected(std::string("the update's signature does not verify"));

  // The trusted comment is signed together with the file signature.
  const std::string_view comment = lines[2].substr(kTrusted.size());
  // The second signature covers the 64 signature bytes followed by the comment without its
  // "trusted comment: " prefix; "version:2.0.1" gives 64 + 13 = 77 bytes. This ties the comment to
  // this one file, so a comment taken from another release does not verify.
  std::vector<std::uint8_t> signed_comment(detached, detached + crypto_sign_BYTES);
  signed_comment.insert(signed_comment.end(), comment.begin(), comment.end());
  if (crypto_sign_verify_detached(global->data(), signed_comment.data(), signed_comment.size(),
                                  key.key.data()) != 0) {
    return std::unexpected(std::string("the update's trusted comment does not verify"));
  }
  return VerifiedSignature{std::string(comment)};
}

std::expected<void, std::string> check_signed_version(std::string_view trusted_comment,
                                                      std::string_view version) {
  constexpr std::string_view kField = "version:";
  std::optional<std::string_view> named;
  // For "timestamp:1 version:2.0.1" the first field ends at 11 and 12 characters are removed,
  // leaving the version field. At the last field the search finds nothing, so both `min` calls
  // clamp to the remaining size and the loop ends.
  for (std::string_view rest = trusted_comment; !rest.empty();) {
    const auto end = std::min(rest.find_first_of(" \t"), rest.size());
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // Doubled separators yield empty fields, which are skipped here; a bare "version:" is skipped
    // too and does not count as naming a version.
    if (!field.starts_with(kField) || field.size() == kField.size()) continue;
    named = field.substr(kField.size());
    if (*named != version) {
      return std::unexpected("the update's signature is for version " + std::string(*named) +
                             ", not for the offered " + std::string(version));
    }
  }
  if (!named) {
    return std::unexpected(
        "the update's signature names no version, so it cannot be installed as " +
        std::string(version));
  }
  return {};
}

}  // namespace quorvel::framework::services

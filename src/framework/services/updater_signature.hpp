#pragma once
// Verification of release signatures in the minisign format (Ed25519): the legacy form "Ed"
// signs the file itself, the hashed form "ED" signs its BLAKE2b-512 digest; both carry the
// signer's key id and a trusted comment that has a signature of its own and names the release's
// version.
#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace quorvel::framework::services {

struct UpdatePublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

// The key id as minisign prints it: 16 upper-case hex digits of the little-endian number.
std::string key_id_text(const std::array<std::uint8_t, 8>& id);

// `setting`: the public-key file (comment line, key line) in standard Base64, as configured.
[[nodiscard]] std::expected<UpdatePublicKey, std::string> parse_update_public_key(
    std::string_view setting);

struct VerifiedSignature {
  std::string trusted_comment;
};

// `signature`: the signature file (four lines) in standard Base64, as the manifest carries it.
// Checks the algorithm, the key id, the signature over the file open at `fd` (read from its
// start to its end; the hashed form in pieces, the legacy form whole) and the trusted comment.
[[nodiscard]] std::expected<VerifiedSignature, std::string> verify_update_signature(
    int fd, std::string_view signature, const UpdatePublicKey& key);

// A release is signed with a trusted comment that names its version: "version:2.0.1" among its
// fields, which spaces or tabs separate. Refuses a signature made for another version or for
// none, so that an older release, validly signed, is never installed as a newer one.
[[nodiscard]] std::expected<void, std::string> check_signed_version(
    std::string_view trusted_comment, std::string_view version);

}  // namespace quorvel::framework::services

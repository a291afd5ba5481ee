#pragma once
// Verification of release signatures in the minisign format (Ed25519): the legacy form "Ed"
// signs the file itself, the hashed form "ED" signs its BLAKE2b-512 digest; both carry the
// signer's key id and a trusted comment that has a signature of its own.
#include <array>
#include <cstdint>
#include <expected>
#include <span>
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
// Checks the algorithm, the key id, the signature over `data` and the trusted comment.
[[nodiscard]] std::expected<VerifiedSignature, std::string> verify_update_signature(
    std::span<const std::uint8_t> data, std::string_view signature, const UpdatePublicKey& key);

}  // namespace quorvel::framework::services

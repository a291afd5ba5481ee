#pragma once
// Reads one message text the page posted over the bridge: `{"cmd": …, "args": {…}}` or
// `{"cmd": …, "bytes": [0-255, …]}`. It runs on a worker, never on the main thread, and reads
// with a streaming parser: a list of integers 0-255 is kept as bytes, not as one JSON value per
// element, so a batch of video chunks costs about its own size.
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/args.hpp"

namespace quorvel::framework {

inline constexpr std::string_view kMalformedBridgeMessage = "Malformed bridge message";

struct BridgeMessage {
  std::string cmd;
  base::InvokeArgs args;
};

// Deeper nesting than any command takes is refused before it can exhaust a stack.
inline constexpr std::size_t kMaxMessageDepth = 256;

// Parses JSON text; lists of integers 0-255 become binary values (see args.hpp).
[[nodiscard]] std::expected<base::Json, std::string> parse_json_with_bytes(std::string_view text);

// The command name and its arguments, or the text the call is rejected with.
[[nodiscard]] std::expected<BridgeMessage, std::string> decode_bridge_message(
    std::string_view text);

// Fills `into` from a request body: answers how many bytes it read (fewer only where the body
// ends), or nothing when the body cannot be read.
using BodyReader = std::function<std::optional<std::size_t>(std::span<std::uint8_t> into)>;

// The largest part the byte path takes (each one is reserved before its bytes are read).
inline constexpr std::uint64_t kMaxBytePart = std::uint64_t{1} << 30;

// The message of the byte path: the text `{"cmd": …, "args": {…}, "key": "chunks",
// "sizes": [n, …]}` and the bytes of the request body, read by `read`. With "sizes", the body is
// read straight into parts of those sizes and args[key] becomes that list of byte arrays (a body
// longer or shorter than their sum is malformed); without, args[key] is the whole body as one
// byte array.
[[nodiscard]] std::expected<BridgeMessage, std::string> decode_byte_call(std::string_view text,
                                                                         const BodyReader& read);

}  // namespace quorvel::framework

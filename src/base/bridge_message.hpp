#pragma once
// Reads one message text the page posted over the bridge: `{"cmd": …, "args": {…}}` or
// `{"cmd": …, "bytes": [0-255, …]}`. It runs on a worker, never on the main thread, and reads
// with a streaming parser: a list of integers 0-255 is kept as bytes, not as one JSON value per
// element, so a batch of video chunks costs about its own size.
#include <expected>
#include <string>
#include <string_view>

#include "base/args.hpp"

namespace quorvel::base {

inline constexpr std::string_view kMalformedBridgeMessage = "Malformed bridge message";

struct BridgeMessage {
  std::string cmd;
  InvokeArgs args;
};

// Deeper nesting than any command takes is refused before it can exhaust a stack.
inline constexpr std::size_t kMaxMessageDepth = 256;

// Parses JSON text; lists of integers 0-255 become binary values (see args.hpp).
[[nodiscard]] std::expected<Json, std::string> parse_json_with_bytes(std::string_view text);

// The command name and its arguments, or the text the call is rejected with.
[[nodiscard]] std::expected<BridgeMessage, std::string> decode_bridge_message(
    std::string_view text);

// The message of the byte path: the text `{"cmd": …, "args": {…}, "key": "chunks",
// "sizes": [n, …]}` and the bytes of the request body. With "sizes", the body is cut into parts
// of those sizes and args[key] becomes that list of byte arrays; without, args[key] is the
// whole body as one byte array.
[[nodiscard]] std::expected<BridgeMessage, std::string> decode_byte_call(std::string_view text,
                                                                         Bytes body);

}  // namespace quorvel::base

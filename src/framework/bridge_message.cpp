/*
 * Turns the text of a page's call into a command name and an argument body. The plain path streams
 * the text through a parser handler that packs byte lists as it goes, then picks the body out of
 * the finished object. The byte path parses a small text describing the call and pulls the bulk
 * bytes from a reader, in stream order. Nearly all failures give the same malformed-message text;
 * only an unreadable "bytes" value gets an error naming the argument.
 */
#include "framework/bridge_message.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace quorvel::framework {
using namespace quorvel::base;
namespace {

// Builds the value as the text streams past. An array is read as bytes for as long as every
// element is an integer 0-255; the first other element turns it into an ordinary list.
class ByteAwareBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  bool null() { return put(Json(nullptr)); }
  bool boolean(bool v) { return put(Json(v)); }
  bool number_integer(number_integer_t v) { return put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) {
    // The parser reports non-negative integers here and negative ones through number_integer, so
    // -1, 1.0 or 256 goes to put() and ends the byte reading of its array.
    if (!stack_.empty() && stack_.back().bytes_only && v <= 255) {
      stack_.back().bytes.push_back(static_cast<std::uint8_t>(v));
      return true;
    }
    return put(Json(v));
  }
  bool number_float(number_float_t v, const string_t&) { return put(Json(v)); }
  bool string(string_t& v) { return put(Json(std::move(v))); }
  bool binary(binary_t& v) { return put(Json::binary(std::move(static_cast<Bytes&>(v)))); }
  bool start_object(std::size_t) { return open(Json::object(), false); }
  bool key(string_t& k) {
    // Kept in the object's own frame until the value is complete, so a nested object with keys of
    // its own does not overwrite it.
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(Json::array(), true); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

  Json take() { return std::move(root_); }

 private:
  struct Frame {
    Json value;
    std::string key;
    Bytes bytes;
    bool bytes_only = false;
  };

  bool open(Json value, bool is_array) {
    // Returning false stops the parse. The 256th open container is accepted, the 257th refused.
    if (stack_.size() >= kMaxMessageDepth) return false;
    stack_.push_back(Frame{std::move(value), {}, {}, is_array});
    return true;
  }

  bool close() {
    // The frame comes off first, so that put() sees the parent as the top, or an empty stack for
    // the root. An empty array stays an ordinary empty list, since nothing shows it was meant as
    // bytes.
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    if (frame.bytes_only && !frame.bytes.empty()) return put(Json::binary(std::move(frame.bytes)));
    return put(std::move(frame.value));
  }

  bool put(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return true;
    }
    Frame& top = stack_.back();
    if (top.value.is_object()) {
      // A repeated key overwrites the earlier value.
      top.value[top.key] = std::move(value);
      return true;
    }
    if (top.bytes_only) {
      // Bytes gathered so far become list elements before the new one is added, which keeps the
      // order: [1,2,300] holds bytes 1,2 until 300 arrives, then becomes the list 1,2,300. With
      // bytes_only off, later small numbers are appended as ordinary values.
      for (auto b : top.bytes) top.value.push_back(Json(static_cast<number_unsigned_t>(b)));
      top.bytes = Bytes();
      top.bytes_only = false;
    }
    top.value.push_back(std::move(value));
    return true;
  }

  std::vector<Frame> stack_;
  Json root_;
};

}  // namespace

std::expected<Json, std::string> parse_json_with_bytes(std::string_view text) {
  ByteAwareBuilder builder;
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const Json::exception&) {
    ok = false;
  }
  // Syntax errors and too deep nesting both end here, because the handler returns false for
  // either.
  if (!ok) return std::unexpected(std::string(kMalformedBridgeMessage));
  return builder.take();
}

std::expected<BridgeMessage, std::string> decode_bridge_message(std::string_view text) {
  auto parsed = parse_json_with_bytes(text);
  if (!parsed) return std::unexpected(std::move(parsed).error());
  Json& message = *parsed;
  if (!message.is_object()) return std::unexpected(std::string(kMalformedBridgeMessage));
  auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string()) {
    return std::unexpected(std::string(kMalformedBridgeMessage));
  }
  BridgeMessage out;
  out.cmd = cmd->get<std::string>();
  // "bytes" wins when both are present, and "args" is then ignored. With neither, the body keeps
  // its default.
  if (auto bytes = message.find("bytes"); bytes != message.end()) {
    // A raw payload is held to the same rules as a byte-array argument.
    if (bytes->is_binary()) {
      out.args.body = std::move(static_cast<Bytes&>(bytes->get_binary()));
    } else {
      // Reached by values the parser did not pack, such as an empty list or one with an element
      // outside 0-255; the codec decides which of them pass.
      auto read = ArgCodec<Bytes>::read(*bytes);
      if (!read) return std::unexpected(invalid_args_text(out.cmd, "bytes", read.error()));
      out.args.body = std::move(*read);
    }
  } else if (auto args = message.find("args"); args != message.end()) {
    out.args.body = std::move(*args);
  }
  return out;
}

namespace {

// Exactly `size` bytes of the body. The room is reserved at once, so the bytes are read in
// place and copied nowhere, but only filled as they arrive: a size the body does not hold
// costs no more than the bytes that came.
std::optional<Bytes> read_part(const BodyReader& read, std::size_t size) {
  constexpr std::size_t kStep = 1 << 20;
  Bytes part;
  // Reserving the full size keeps the resizes below from moving the buffer. A size of 2.5 MiB is
  // read as 1, 1 and 0.5 MiB; a size of 0 reads nothing and gives an empty part.
  part.reserve(size);
  while (part.size() < size) {
    const std::size_t used = part.size();
    const std::size_t want = std::min(kStep, size - used);
    part.resize(used + want);
    auto got = read(std::span(part).subspan(used));
    // The reader gives fewer bytes only at the body's end, so a short count means the part cannot
    // be completed.
    if (!got || *got != want) return std::nullopt;
  }
  return part;
}

}  // namespace

std::expected<BridgeMessage, std::string> decode_byte_call(std::string_view text,
                                                           const BodyReader& read) {
  const auto malformed = [] { return std::unexpected(std::string(kMalformedBridgeMessage)); };
  // Parsing without exceptions gives a discarded value on bad text, which the object check then
  // rejects.
  Json message = Json::parse(text, nullptr, false);
  if (!message.is_object()) return malformed();
  auto cmd = message.find("cmd");
  auto key = message.find("key");
  auto args = message.find("args");
  // "args" may be absent but must otherwise be an object, because the bytes are inserted into it
  // under `key`.
  if (cmd == message.end() || !cmd->is_string() || key == message.end() || !key->is_string() ||
      (args != message.end() && !args->is_object())) {
    return malformed();
  }
  BridgeMessage out;
  out.cmd = cmd->get<std::string>();
  Json object = args != message.end() ? std::move(*args) : Json::object();
  const std::string name = key->get<std::string>();
  // The body's end: one more read finds nothing.
  const auto at_end = [&read] {
    std::uint8_t probe = 0;
    auto got = read(std::span(&probe, 1));
    return got && *got == 0;
  };
  auto sizes = message.find("sizes");
  if (sizes == message.end()) {
    constexpr std::size_t kStep = 1 << 20;
    Bytes body;
    for (;;) {
      const std::size_t used = body.size();
      // Grows by a full step, then trims to what arrived. A body of exactly 1 MiB fills the first
      // step, so a second read finding 0 bytes ends the loop.
      body.resize(used + kStep);
      auto got = read(std::span(body).subspan(used));
      if (!got) return malformed();
      body.resize(used + *got);
      if (*got < kStep) break;
    }
    // Replaces an argument of the same name, if "args" already had one.
    object[name] = Json::binary(std::move(body));
  } else {
    if (!sizes->is_array()) return malformed();
    Json parts = Json::array();
    for (const auto& size : *sizes) {
      // Negative and fractional sizes are not unsigned numbers and are refused; exactly
      // kMaxBytePart still passes.
      if (!size.is_number_unsigned() || size.get<std::uint64_t>() > kMaxBytePart)
        return malformed();
      auto part = read_part(read, size.get<std::size_t>());
      if (!part) return malformed();
      parts.push_back(Json::binary(std::move(*part)));
    }
    // Must follow the last part, as it consumes a byte if one is left. An empty "sizes" list
    // therefore needs an empty body.
    if (!at_end()) return malformed();
    object[name] = std::move(parts);
  }
  out.args.body = std::move(object);
  return out;
}

}  // namespace quorvel::framework

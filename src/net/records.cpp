/*
 * Parses a JSON text into a Json object laid out by a RecordShape, checking syntax and field types
 * in one forward pass. The read starts at a record, which may be written as an object or as a list
 * of its fields in order; each field is read by its kind, and a nested record starts the same path
 * again. Members the shape does not name are still checked for syntax, then dropped. The methods
 * share one cursor with its line and column, so they must run in text order, and an error tells
 * where it arose. The first error is handed up unchanged and no partial record is returned.
 */
#include "net/records.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "base/args.hpp"
#include "base/text.hpp"

namespace quorvel::net::records {
using namespace quorvel::base;
namespace {

// Deeper nesting than this is refused rather than risking the stack on a hostile body.
constexpr int kMaxDepth = 128;

// The one-letter escapes of a string and the characters they stand for, in the same order.
constexpr std::string_view kEscapeLetters = "\"\\/bfnrt";
// Paired with the letters by index: `n` is found at 5, and index 5 here is the newline. A change
// to one string needs the same change in the other.
constexpr std::string_view kEscapedChars = "\"\\/\b\f\n\r\t";

// The sign decides the integer type: a token with a minus is stored signed, any other unsigned.
// The U64 check in field() relies on this.
struct Number {
  Json value;  // integer (signed or unsigned) or floating point
};

// Good for one read only, since the cursor never goes back. Methods that read a token expect the
// cursor on its first character and leave it just after the last one.
class Reader {
 public:
  // Keeps a view, not a copy, so the input must outlive the reader.
  explicit Reader(std::string_view input) : in_(input) {}

  // The text must hold exactly one record: whitespace may surround it, but anything else after it
  // is an error.
  [[nodiscard]] std::expected<Json, std::string> top(const RecordShape& shape) {
    auto value = record(shape, 0);
    if (!value) return value;
    skip_ws();
    if (!eof()) return std::unexpected(at_peek("trailing characters"));
    return value;
  }

 private:
  using Result = std::expected<Json, std::string>;

  bool eof() const { return pos_ >= in_.size(); }
  // Valid only when eof() is false; callers check that first or already know which character is
  // there.
  char peek() const { return in_[pos_]; }
  // The only place that moves the cursor, so position, line and column stay in step. It goes byte
  // by byte: a two-byte UTF-8 character adds two columns.
  void bump() {
    if (in_[pos_] == '\n') {
      ++line_;
      col_ = 0;
    } else {
      ++col_;
    }
    ++pos_;
  }
  void skip_ws() {
    while (!eof()) {
      const char c = peek();
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      bump();
    }
  }

  std::string position(std::size_t line, std::size_t col) const {
    return " at line " + std::to_string(line) + " column " + std::to_string(col);
  }
  // An error about what was read so far.
  std::string at_here(std::string_view message) const {
    return std::string(message) + position(line_, col_);
  }
  // An error about the character about to be read.
  std::string at_peek(std::string_view message) const {
    // The unread character sits one column after those counted. In `{"a" 1}` five bytes are read
    // when the `1` is met, so the missing colon is reported at column 6. At the end of the input
    // or before a newline there is no such column on this line, so the last one read is named.
    if (eof() || peek() == '\n') return at_here(message);
    return std::string(message) + position(line_, col_ + 1);
  }

  static std::string length_text(const RecordShape& shape) {
    const auto n = shape.fields.size();
    return "struct " + std::string(shape.name) + " with " + std::to_string(n) +
           (n == 1 ? " element" : " elements");
  }

  // ---- objects and lists -----------------------------------------------------------------

  static std::string_view eof_inside(char close) {
    return close == '}' ? "EOF while parsing an object" : "EOF while parsing a list";
  }

  // Reads the opening bracket and answers whether the closing one follows at once (read too).
  [[nodiscard]] std::expected<bool, std::string> open_container(char close) {
    // Skips the opening bracket unchecked; the caller has already seen it.
    bump();
    skip_ws();
    if (eof()) return std::unexpected(at_here(eof_inside(close)));
    if (peek() != close) return false;
    bump();
    return true;
  }

  // After a member or an item: a comma, not followed by the closing bracket, answers that
  // another one comes; the closing bracket (read) that none does.
  [[nodiscard]] std::expected<bool, std::string> after_element(char close) {
    skip_ws();
    if (eof()) return std::unexpected(at_here(eof_inside(close)));
    if (peek() == ',') {
      bump();
      skip_ws();
      // The closing bracket stays unread, so the error points at it. An end of input after the
      // comma is not reported here but left to the reader of the next element.
      if (!eof() && peek() == close) return std::unexpected(at_peek("trailing comma"));
      return true;
    }
    if (peek() == close) {
      bump();
      return false;
    }
    return std::unexpected(at_peek(close == '}' ? "expected `,` or `}`" : "expected `,` or `]`"));
  }

  // A member's key, up to its closing quote.
  [[nodiscard]] std::expected<std::string, std::string> member_key() {
    skip_ws();
    if (eof()) return std::unexpected(at_here("EOF while parsing an object"));
    if (peek() != '"') return std::unexpected(at_peek("key must be a string"));
    return string_value();
  }

  [[nodiscard]] std::expected<void, std::string> member_colon() {
    skip_ws();
    if (eof()) return std::unexpected(at_here("EOF while parsing an object"));
    if (peek() != ':') return std::unexpected(at_peek("expected `:`"));
    bump();
    return {};
  }

  // ---- records -------------------------------------------------------------------------

  [[nodiscard]] Result record(const RecordShape& shape, int depth) {
    // The outermost record has depth 0, and each form passes depth + 1 to its contents, so 128
    // nested records are read and the next one is refused.
    if (depth >= kMaxDepth) return std::unexpected(at_here("recursion limit exceeded"));
    skip_ws();
    if (eof()) return std::unexpected(at_here("EOF while parsing a value"));
    if (peek() == '{') return object_form(shape, depth + 1);
    if (peek() == '[') return array_form(shape, depth + 1);
    return std::unexpected(invalid_found("struct " + std::string(shape.name)));
  }

  // Members may come in any order. Null and absent optional fields give the same result: the key
  // is missing from `out`.
  [[nodiscard]] Result object_form(const RecordShape& shape, int depth) {
    Json out = Json::object();
    std::vector<bool> seen(shape.fields.size(), false);
    auto empty = open_container('}');
    if (!empty) return std::unexpected(empty.error());
    for (bool more = !*empty; more;) {
      auto key = member_key();
      if (!key) return std::unexpected(key.error());
      std::optional<std::size_t> index;
      for (std::size_t i = 0; i < shape.fields.size(); ++i) {
        if (shape.fields[i].key == *key) index = i;
      }
      // Checked before the value is read, and a first value of null counts as well. Unknown keys
      // may repeat, since they are not tracked.
      if (index && seen[*index]) {
        return std::unexpected(at_here("duplicate field `" + *key + "`"));
      }
      if (auto colon = member_colon(); !colon) return std::unexpected(colon.error());
      if (index) {
        seen[*index] = true;
        auto value = field(shape.fields[*index], depth);
        if (!value) return value;
        if (!value->is_null()) out[std::string(shape.fields[*index].key)] = std::move(*value);
      } else {
        auto skipped = discard(depth);
        if (!skipped) return std::unexpected(skipped.error());
      }
      auto next = after_element('}');
      if (!next) return std::unexpected(next.error());
      more = *next;
    }
    // Runs after the closing brace, so the error carries that position, and it names the first
    // missing field in the shape's order, not in the text's.
    for (std::size_t i = 0; i < shape.fields.size(); ++i) {
      if (seen[i]) continue;
      const auto kind = shape.fields[i].kind;
      if (kind == FieldKind::OptionalText || kind == FieldKind::OptionalBool) continue;
      return std::unexpected(at_here("missing field `" + std::string(shape.fields[i].key) + "`"));
    }
    return out;
  }

  // Values are matched to fields by position alone, so an optional field can't be left out here,
  // not even at the end: it must be written as null.
  [[nodiscard]] Result array_form(const RecordShape& shape, int depth) {
    bump();  // [
    Json out = Json::object();
    for (std::size_t i = 0; i < shape.fields.size(); ++i) {
      skip_ws();
      if (eof()) return std::unexpected(at_here("EOF while parsing a list"));
      if (peek() == ']') {
        // `i` is the number of values read so far: `["x"]` for a shape of two fields stops at i =
        // 1 with "invalid length 1, expected struct ... with 2 elements".
        return std::unexpected(
            at_peek("invalid length " + std::to_string(i) + ", expected " + length_text(shape)));
      }
      if (i > 0) {
        if (peek() != ',') return std::unexpected(at_peek("expected `,` or `]`"));
        bump();
        skip_ws();
        if (eof()) return std::unexpected(at_here("EOF while parsing a list"));
        if (peek() == ']') return std::unexpected(at_peek("trailing comma"));
      }
      auto value = field(shape.fields[i], depth);
      if (!value) return value;
      if (!value->is_null()) out[std::string(shape.fields[i].key)] = std::move(*value);
    }
    // A record's list holds its fields and no more.
    auto more = after_element(']');
    if (!more) return std::unexpected(more.error());
    // after_element has consumed the comma, so the error points at the surplus item.
    if (*more) return std::unexpected(at_peek("trailing characters"));
    return out;
  }

  // One field's value by its kind; null stands for "no value" of an optional field.
  [[nodiscard]] Result field(const FieldShape& f, int depth) {
    skip_ws();
    if (eof()) return std::unexpected(at_here("EOF while parsing a value"));
    const char c = peek();
    switch (f.kind) {
      case FieldKind::OptionalText:
      case FieldKind::OptionalBool:
        // The first letter alone commits to null, so `nope` fails as a misspelt literal, not as a
        // wrong type.
        if (c == 'n') {
          auto lit = literal("null");
          if (!lit) return std::unexpected(lit.error());
          return Json();
        }
        // A value that is present follows the same rules as in a required field.
        [[fallthrough]];
      case FieldKind::Text:
      case FieldKind::Bool: {
        const bool text = f.kind == FieldKind::Text || f.kind == FieldKind::OptionalText;
        if (text && c == '"') {
          auto s = string_value();
          if (!s) return std::unexpected(s.error());
          return Json(std::move(*s));
        }
        if (!text && (c == 't' || c == 'f')) {
          auto lit = literal(c == 't' ? "true" : "false");
          if (!lit) return std::unexpected(lit.error());
          return Json(c == 't');
        }
        return std::unexpected(invalid_found(text ? "a string" : "a boolean"));
      }
      case FieldKind::U64: {
        if (c != '-' && !(c >= '0' && c <= '9')) return std::unexpected(invalid_found("u64"));
        auto n = number();
        if (!n) return std::unexpected(n.error());
        // Only a token without sign, fraction or exponent that fits 64 bits gets through. `-5` is
        // an invalid value; `1.0`, `1e3` and 18446744073709551616 were read as floating point and
        // are an invalid type.
        if (n->value.is_number_unsigned()) return n->value;
        if (n->value.is_number_integer()) {
          return std::unexpected(at_here(invalid_value(n->value, "u64")));
        }
        return std::unexpected(at_here(invalid_type(n->value, "u64")));
      }
      case FieldKind::Record:
        // The shape of a Record field must point to its nested shape, as the pointer is used
        // unchecked. The depth was already raised by the enclosing form.
        return record(*f.record, depth);
    }
    return std::unexpected(at_here("unknown field kind"));
  }

  // The invalid-type error for the value that starts here, after reading it when it is a
  // plain value.
  std::string invalid_found(const std::string& expected) {
    if (eof()) return at_here("EOF while parsing a value");
    const char c = peek();
    // Maps and sequences are not read, so the error points at their opening bracket. A plain value
    // is read first: the error then stands at its end, and a malformed one reports its own syntax
    // error instead.
    if (c == '{') return at_peek("invalid type: map, expected " + expected);
    if (c == '[') return at_peek("invalid type: sequence, expected " + expected);
    Json found;
    if (c == '"') {
      auto s = string_value();
      if (!s) return s.error();
      found = std::move(*s);
    } else if (c == 't' || c == 'f' || c == 'n') {
      const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
      auto lit = literal(word);
      if (!lit) return lit.error();
      // For `null` the default Json is already right.
      if (c != 'n') found = c == 't';
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      auto n = number();
      if (!n) return n.error();
      found = std::move(n->value);
    } else {
      return at_peek("expected value");
    }
    return at_here(invalid_type(found, expected));
  }

  // ---- plain JSON ----------------------------------------------------------------------

  [[nodiscard]] std::expected<void, std::string> literal(std::string_view word) {
    // What follows the word is not looked at: in `nullx` the null is accepted, and the `x` fails
    // at the caller's next check for a comma or bracket.
    for (char expected : word) {
      if (eof()) return std::unexpected(at_here("EOF while parsing a value"));
      if (peek() != expected) return std::unexpected(at_peek("expected ident"));
      bump();
    }
    return {};
  }

  // First walks the token by JSON's grammar, which is stricter than from_chars, then converts
  // exactly the bytes walked.
  [[nodiscard]] std::expected<Number, std::string> number() {
    const std::size_t start = pos_;
    bool negative = false;
    bool integer = true;
    if (peek() == '-') {
      negative = true;
      bump();
    }
    if (eof()) return std::unexpected(at_here("EOF while parsing a value"));
    if (peek() == '0') {
      bump();
      // A leading zero must stand alone: `0` and `0.5` pass, `01` fails at the `1`.
      if (!eof() && peek() >= '0' && peek() <= '9')
        return std::unexpected(at_peek("invalid number"));
    } else if (peek() >= '1' && peek() <= '9') {
      while (!eof() && peek() >= '0' && peek() <= '9') bump();
    } else {
      return std::unexpected(at_peek("invalid number"));
    }
    if (!eof() && peek() == '.') {
      integer = false;
      bump();
      if (auto digits = fraction_digits(); !digits) return std::unexpected(digits.error());
    }
    if (!eof() && (peek() == 'e' || peek() == 'E')) {
      integer = false;
      bump();
      if (!eof() && (peek() == '+' || peek() == '-')) bump();
      if (auto digits = fraction_digits(); !digits) return std::unexpected(digits.error());
    }
    const std::string token(in_.substr(start, pos_ - start));
    // Integers are tried exactly first, because a double can't hold every 64-bit value.
    // 18446744073709551615 stays an integer; one more overflows and falls through to floating
    // point.
    if (integer) {
      if (!negative) {
        std::uint64_t u = 0;
        auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), u);
        if (ec == std::errc() && p == token.data() + token.size()) return Number{Json(u)};
      } else {
        std::int64_t i = 0;
        auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), i);
        if (ec == std::errc() && p == token.data() + token.size()) return Number{Json(i)};
      }
    }
    // Beyond the 64-bit range, or with a fraction or exponent: a floating point number.
    // from_chars reads the dot whatever the user's locale says.
    double d = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), d);
    // `1e400` is refused, not turned into infinity. This holds for skipped members too, as
    // discard() reads numbers here.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(d))) {
      return std::unexpected(at_here("number out of range"));
    }
    if (ec != std::errc() || end != token.data() + token.size()) {
      return std::unexpected(at_here("invalid number"));
    }
    return Number{Json(d)};
  }

  // The digits after a decimal point or an exponent's sign: at least one.
  [[nodiscard]] std::expected<void, std::string> fraction_digits() {
    if (eof()) return std::unexpected(at_here("EOF while parsing a value"));
    if (!(peek() >= '0' && peek() <= '9')) return std::unexpected(at_peek("invalid number"));
    while (!eof() && peek() >= '0' && peek() <= '9') bump();
    return {};
  }

  // Accepts both letter cases and gives at most 0xFFFF. For `00e9` the value goes 0, 0, 14, then
  // 14 * 16 + 9 = 233.
  [[nodiscard]] std::expected<unsigned, std::string> hex4() {
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      if (eof()) return std::unexpected(at_here("EOF while parsing a string"));
      const char c = peek();
      unsigned d = 0;
      if (c >= '0' && c <= '9') {
        d = static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        d = static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        d = static_cast<unsigned>(c - 'A' + 10);
      } else {
        return std::unexpected(at_peek("invalid escape"));
      }
      bump();
      v = v * 16 + d;
    }
    return v;
  }

  // What follows "\\u": four hex digits, two escapes for a character beyond the first plane.
  [[nodiscard]] std::expected<char32_t, std::string> code_point_escape() {
    auto first = hex4();
    if (!first) return std::unexpected(first.error());
    char32_t cp = *first;
    // The second half of a pair can't come first. With the checks below, no surrogate ever reaches
    // append_utf8.
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return std::unexpected(at_here("lone trailing surrogate in hex escape"));
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      // At the end of the input substr gives a shorter view, which simply differs, so no separate
      // end check is needed.
      if (in_.substr(pos_, 2) != "\\u") {
        return std::unexpected(at_here("lone leading surrogate in hex escape"));
      }
      bump();
      bump();
      auto second = hex4();
      if (!second) return std::unexpected(second.error());
      if (*second < 0xDC00 || *second > 0xDFFF) {
        return std::unexpected(at_here("lone leading surrogate in hex escape"));
      }
      cp = 0x10000 + ((cp - 0xD800) << 10) + (*second - 0xDC00);
    }
    return cp;
  }

  // Serves keys, values and skipped strings alike, so the same checks apply to all three. Returns
  // the decoded text without its quotes.
  [[nodiscard]] std::expected<std::string, std::string> string_value() {
    bump();  // "
    std::string out;
    while (true) {
      if (eof()) return std::unexpected(at_here("EOF while parsing a string"));
      // Unsigned, because with a signed char the bytes from 0x80 up would be negative and pass for
      // control characters below.
      const auto c = static_cast<unsigned char>(peek());
      if (c == '"') {
        bump();
        return out;
      }
      if (c == '\\') {
        bump();
        if (eof()) return std::unexpected(at_here("EOF while parsing a string"));
        const char e = peek();
        // Read before it is judged, so an "invalid escape" error names the column of the letter
        // itself.
        bump();
        if (const auto at = kEscapeLetters.find(e); at != std::string_view::npos) {
          out.push_back(kEscapedChars[at]);
        } else if (e == 'u') {
          auto cp = code_point_escape();
          if (!cp) return std::unexpected(cp.error());
          base::append_utf8(out, *cp);
        } else {
          return std::unexpected(at_here("invalid escape"));
        }
        continue;
      }
      // A raw newline or tab inside a string is refused; it has to be written as an escape.
      if (c < 0x20) {
        return std::unexpected(
            at_peek("control character (\\u0000-\\u001F) found while parsing a string"));
      }
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        bump();
        continue;
      }
      // A multi-byte character must be well-formed UTF-8.
      std::size_t end = pos_;
      if (!base::next_utf8(in_, end)) return std::unexpected(at_peek("invalid unicode code point"));
      // Copied through bump() to keep the column count right, instead of setting the position to
      // `end`.
      while (pos_ < end) {
        out.push_back(peek());
        bump();
      }
    }
  }

  // Reads a well-formed value of any kind and drops it.
  [[nodiscard]] std::expected<void, std::string> discard(int depth) {
    // Comes before the kind is known, so at the limit even a plain number is refused.
    if (depth >= kMaxDepth) return std::unexpected(at_here("recursion limit exceeded"));
    skip_ws();
    if (eof()) return std::unexpected(at_here("EOF while parsing a value"));
    const char c = peek();
    if (c == '"') {
      auto s = string_value();
      if (!s) return std::unexpected(s.error());
      return {};
    }
    if (c == 't') return literal("true");
    if (c == 'f') return literal("false");
    if (c == 'n') return literal("null");
    if (c == '-' || (c >= '0' && c <= '9')) {
      auto n = number();
      if (!n) return std::unexpected(n.error());
      return {};
    }
    if (c == '[' || c == '{') {
      const char close = c == '[' ? ']' : '}';
      auto empty = open_container(close);
      if (!empty) return std::unexpected(empty.error());
      for (bool more = !*empty; more;) {
        if (close == '}') {
          auto key = member_key();
          if (!key) return std::unexpected(key.error());
          if (auto colon = member_colon(); !colon) return colon;
        }
        // Depth grows here, once per container, since discard() handles the brackets itself.
        auto item = discard(depth + 1);
        if (!item) return item;
        auto next = after_element(close);
        if (!next) return std::unexpected(next.error());
        more = *next;
      }
      return {};
    }
    return std::unexpected(at_peek("expected value"));
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  // Bytes read on the current line, 0 at its start; the line count starts at 1.
  std::size_t col_ = 0;
};

}  // namespace

// The result holds its own strings, so `input` and `shape` are needed only during the call.
std::expected<Json, std::string> read_record(std::string_view input, const RecordShape& shape) {
  return Reader(input).top(shape);
}

}  // namespace quorvel::net::records

#pragma once
// The one strict way every service answer (and the token file) is read into a record: known
// keys matched exactly, a key twice rejected, required fields checked in declaration order,
// the array form accepted, only white space after the value. Errors read
// "{message} at line {line} column {column}".
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quorvel::net::records {

enum class FieldKind { Text, Bool, U64, OptionalText, OptionalBool, Record };

struct RecordShape;

struct FieldShape {
  std::string_view key;
  FieldKind kind;
  const RecordShape* record = nullptr;  // for FieldKind::Record
};

struct RecordShape {
  std::string_view name;  // "UploadLinkData": quoted as "struct UploadLinkData"
  std::span<const FieldShape> fields;
};

// Reads one record from the whole input. The value is an object holding the known fields
// that have a value: texts, truth values, unsigned numbers and nested objects. An optional
// field that is absent or null is left out.
[[nodiscard]] std::expected<base::Json, std::string> read_record(std::string_view input,
                                                                 const RecordShape& shape);

}  // namespace quorvel::net::records

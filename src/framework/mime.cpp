/*
 * Finds a content type by comparing the end of a path with a fixed list of extensions, and answers
 * a generic binary type when none fits.
 */
#include <array>
#include <utility>

#include "framework/config.hpp"

namespace quorvel::framework {

std::string_view mime_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypes = {{
      {".html", "text/html"},  {".js", "text/javascript"},    {".mjs", "text/javascript"},
      {".css", "text/css"},    {".json", "application/json"}, {".svg", "image/svg+xml"},
      {".png", "image/png"},   {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},   {".webp", "image/webp"},       {".ico", "image/vnd.microsoft.icon"},
      {".woff", "font/woff"},  {".woff2", "font/woff2"},      {".ttf", "font/ttf"},
      {".otf", "font/otf"},    {".wasm", "application/wasm"}, {".txt", "text/plain"},
      {".webm", "video/webm"}, {".wav", "audio/wav"},
  }};
  for (const auto& [ext, type] : kTypes) {
    // The size test keeps the subtraction from wrapping when the path is shorter than the
    // extension. Case counts: "a.js" gives text/javascript, "A.JS" the default.
    if (path.size() >= ext.size() && path.substr(path.size() - ext.size()) == ext) return type;
  }
  return "application/octet-stream";
}

}  // namespace quorvel::framework

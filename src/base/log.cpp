#include "base/log.hpp"

#include <fmt/format.h>

namespace quorvel::base::logging {
namespace {

std::atomic<Sink*> g_sink{nullptr};

}  // namespace

namespace detail {

std::atomic<int> g_max_level{0};

bool enabled_for_target(Level level, std::string_view target) {
  auto* s = g_sink.load();
  return s != nullptr && s->enabled(level, target);
}

void dispatch(Level level, std::string_view target, std::string_view message, const Fields& fields,
              const std::source_location& where) {
  if (auto* s = g_sink.load())
    s->event(level, target, message, fields, where.file_name(), where.line());
}

}  // namespace detail

bool install_sink(std::shared_ptr<Sink> sink, int max_level) {
  // Kept for the life of the process: events may arrive from any thread until the very end.
  static std::shared_ptr<Sink> keep;
  Sink* expected = nullptr;
  if (!g_sink.compare_exchange_strong(expected, sink.get())) return false;
  keep = std::move(sink);
  detail::g_max_level.store(max_level);
  return true;
}

void forward(Level level, std::string_view target, std::string_view message, const Fields& fields,
             std::string_view file, unsigned line) {
  if (!enabled(level, target)) return;
  if (auto* s = g_sink.load()) s->event(level, target, message, fields, file, line);
}

std::string debug_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          fmt::format_to(std::back_inserter(out), "\\u{{{:x}}}", c);
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::string debug_list(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ", ";
    out += debug_text(texts[i]);
  }
  out += ']';
  return out;
}

}  // namespace quorvel::base::logging

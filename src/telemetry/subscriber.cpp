/*
 * Routes log events from dispatch and forward_event to the one installed subscriber, found through
 * an atomic pointer that is set once. Events that arrive before installation find null there and
 * are dropped. An event first loses its URL queries, then becomes a single record that goes in
 * turn to the console, the file and the hand-over.
 */
#include "telemetry/subscriber.hpp"

#include <atomic>

#include "telemetry/scrub.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

std::atomic<Subscriber*> g_subscriber{nullptr};

bool has_url(std::string_view text) {
  return text.find("://") != text.npos;
}

// Strings are searched directly, while arrays and objects are dumped to text first so that a link
// nested at any depth is found.
bool fields_have_url(const logging::Fields& fields) {
  for (const auto& [name, value] : fields) {
    if (value.is_string() ? has_url(value.get_ref<const std::string&>())
                          : (value.is_structured() && has_url(value.dump()))) {
      return true;
    }
  }
  return false;
}

}  // namespace

Subscriber::Subscriber(SubscriberSetup setup) : setup_(std::move(setup)) {}

void Subscriber::event(logging::Level level, std::string_view target, std::string_view message,
                       const logging::Fields& fields, std::string_view file, unsigned line) {
  // Links may carry codes and signatures in their queries: those never reach an output.
  std::string clean_message;
  if (has_url(message)) {
    clean_message = strip_url_queries(message);
    // clean_message is declared outside this block because message now views its storage until the
    // last output is done.
    message = clean_message;
  }
  const logging::Fields* shown = &fields;
  logging::Fields clean_fields;
  if (fields_have_url(fields)) {
    // The caller's fields are const, so a copy is cleaned, and only an event that holds a link
    // pays for it.
    clean_fields = fields;
    for (auto& [name, value] : clean_fields) strip_url_queries_in(value);
    shown = &clean_fields;
  }

  LogRecord record{level,
                   target,
                   message,
                   shown,
                   setup_.clock ? setup_.clock() : std::chrono::system_clock::now(),
                   file,
                   line};
  if (setup_.console) {
    const auto text = format_console_line(record, setup_.colour);
    // The lock covers only the write and the flush; the line is formatted before it, so threads
    // wait on each other as briefly as possible.
    std::lock_guard lock(console_mutex_);
    std::fwrite(text.data(), 1, text.size(), setup_.console);
    std::fflush(setup_.console);
  }
  if (setup_.file) setup_.file->try_write(format_file_line(record), record.time);
  if (setup_.hand_over) setup_.hand_over(record);
}

bool set_global_subscriber(std::shared_ptr<Subscriber> subscriber) {
  // Kept for the life of the process: events may arrive from any thread until the very end.
  static std::shared_ptr<Subscriber> keep;
  Subscriber* expected = nullptr;
  // Only the first caller swaps null for its pointer; a later one gets false and leaves the level
  // below untouched.
  if (!g_subscriber.compare_exchange_strong(expected, subscriber.get())) return false;
  keep = subscriber;
  logging::detail::g_max_level.store(subscriber->filter().max_level());
  return true;
}

void forward_event(logging::Level level, std::string_view target, std::string_view message,
                   const logging::Fields& fields, std::string_view file, unsigned line) {
  if (!logging::enabled(level, target)) return;
  if (auto* s = g_subscriber.load()) s->event(level, target, message, fields, file, line);
}

}  // namespace quorvel::telemetry

namespace quorvel::base::logging::detail {

std::atomic<int> g_max_level{0};

// False for every level and target until a subscriber is installed.
bool enabled_for_target(Level level, std::string_view target) {
  auto* s = telemetry::g_subscriber.load();
  return s != nullptr && s->enabled(level, target);
}

// Does not consult the filter itself, unlike forward_event, so callers must have done so.
void dispatch(Level level, std::string_view target, std::string_view message, const Fields& fields,
              const std::source_location& where) {
  if (auto* s = telemetry::g_subscriber.load()) {
    s->event(level, target, message, fields, where.file_name(), where.line());
  }
}

}  // namespace quorvel::base::logging::detail

#include "telemetry/subscriber.hpp"

#include "telemetry/scrub.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

bool has_url(std::string_view text) {
  return text.find("://") != text.npos;
}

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
    message = clean_message;
  }
  const logging::Fields* shown = &fields;
  logging::Fields clean_fields;
  if (fields_have_url(fields)) {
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
    std::lock_guard lock(console_mutex_);
    std::fwrite(text.data(), 1, text.size(), setup_.console);
    std::fflush(setup_.console);
  }
  if (setup_.file) setup_.file->try_write(format_file_line(record), record.time);
  if (setup_.hand_over) setup_.hand_over(record);
}

bool set_global_subscriber(std::shared_ptr<Subscriber> subscriber) {
  const int max_level = subscriber->filter().max_level();
  return logging::install_sink(std::move(subscriber), max_level);
}

}  // namespace quorvel::telemetry

/*
 * Offers live captions to the dispatcher as six commands, listed in one table of names and
 * functions. Those that touch captions fetch the shared CaptionSlot and hold its mutex while they
 * use the service, so creating, changing and reading it do not overlap. Only starting captions
 * creates the service; stopping and the queries accept an empty slot and leave it empty.
 */
#include "live/caption_commands.hpp"

#include "live/caption.hpp"

namespace quorvel::live {
using namespace quorvel::base;
namespace {

// Creates the service on first use, with the handle of the call that creates it.
LiveCaptionService& service_in(CaptionSlot& slot, const base::EventSinkPtr& app) {
  // The caller must hold slot.mutex, or two first calls could both construct the service.
  if (!slot.service) slot.service.emplace(app);
  return *slot.service;
}

[[nodiscard]] CommandOutcome start_live_captioning(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto language_code, reader.optional<std::string>("languageCode"));
  (void)language_code;
  auto slot = inv.state<CaptionSlot>();
  std::lock_guard lock(slot->mutex);
  auto started = service_in(*slot, inv.app).start_captions();
  // The error comes from the status event; captions are already marked active by then.
  if (!started) return std::unexpected(started.error());
  return json_null();
}

[[nodiscard]] CommandOutcome stop_live_captioning(Invocation& inv) {
  auto slot = inv.state<CaptionSlot>();
  std::lock_guard lock(slot->mutex);
  // Without a service nothing was ever started, so stopping succeeds and sends no "stopped" event.
  if (slot->service) {
    auto stopped = slot->service->stop_captions();
    if (!stopped) return std::unexpected(stopped.error());
  }
  return json_null();
}

[[nodiscard]] CommandOutcome toggle_captions(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(bool enabled, reader.required<bool>("enabled"));
  QV_TRY(auto language_code, reader.optional<std::string>("languageCode"));
  QV_TRY(auto source_language, reader.optional<std::string>("sourceLanguage"));
  QV_TRY(auto target_language, reader.optional<std::string>("targetLanguage"));
  (void)language_code;
  (void)source_language;
  (void)target_language;
  auto slot = inv.state<CaptionSlot>();
  std::lock_guard lock(slot->mutex);
  // The outcome of the start or stop is not the caller's concern here.
  if (enabled) {
    (void)service_in(*slot, inv.app).start_captions();
  } else if (slot->service) {
    (void)slot->service->stop_captions();
  }
  return json_null();
}

[[nodiscard]] CommandOutcome get_caption_text(Invocation& inv) {
  auto slot = inv.state<CaptionSlot>();
  std::lock_guard lock(slot->mutex);
  // Before the first start the answer is an empty JSON string, not null.
  return to_json_text(Json(slot->service ? slot->service->caption_text() : std::string()));
}

[[nodiscard]] CommandOutcome is_live_captioning_active(Invocation& inv) {
  auto slot = inv.state<CaptionSlot>();
  std::lock_guard lock(slot->mutex);
  // The first operand guards the empty optional, so the answer is false before the first start.
  return to_json_text(Json(slot->service && slot->service->is_active()));
}

[[nodiscard]] CommandOutcome get_live_caption_debug_info(Invocation&) {
  return to_json_text(Json{{"note", "debug info lives in GladiaStreamingService (frontend)"},
                           {"provider", "gladia"}});
}

constexpr CommandEntry kCommands[] = {
    {"start_live_captioning", start_live_captioning},
    {"stop_live_captioning", stop_live_captioning},
    {"toggle_captions", toggle_captions},
    {"get_caption_text", get_caption_text},
    {"is_live_captioning_active", is_live_captioning_active},
    {"get_live_caption_debug_info", get_live_caption_debug_info},
};

}  // namespace

// kCommands has static storage, so its entries stay valid for the life of the process.
CommandTable caption_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::live

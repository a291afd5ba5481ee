/*
 * Keeps the caption on/off flag and text, and announces each start or stop as an event. The state
 * changes before the event goes out, so a failed emit returns an error but leaves the new state in
 * place.
 */
#include "live/caption.hpp"

namespace quorvel::live {
using namespace quorvel::base;

Json caption_status_payload(std::string_view status, std::chrono::system_clock::time_point now) {
  const auto since_epoch = now.time_since_epoch();
  std::int64_t millis = 0;
  if (since_epoch.count() >= 0) {
    // Cuts to whole milliseconds: 1.9999 s after the epoch gives 1999.
    millis = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
  }
  return Json{{"message", nullptr}, {"status", status}, {"timestamp", millis}};
}

LiveCaptionService::LiveCaptionService(framework::AppHandlePtr app_handle)
    : app_handle_(std::move(app_handle)),
      active_(std::make_shared<std::atomic<bool>>(false)),
      current_text_(std::make_shared<Text>()) {}

std::expected<void, std::string> LiveCaptionService::emit_status(std::string_view status) {
  return app_handle_->emit_json(kCaptionStatusEvent,
                                caption_status_payload(status, std::chrono::system_clock::now()));
}

std::expected<void, std::string> LiveCaptionService::start_captions() {
  // Repeated starts are not filtered: the flag stays true and "started" is announced again.
  active_->exchange(true);
  return emit_status("started");
}

std::expected<void, std::string> LiveCaptionService::stop_captions() {
  active_->exchange(false);
  {
    // The lock ends with this block, so the event is emitted with the text unlocked.
    std::lock_guard lock(current_text_->mutex);
    current_text_->value.clear();
  }
  return emit_status("stopped");
}

std::string LiveCaptionService::caption_text() const {
  std::lock_guard lock(current_text_->mutex);
  return current_text_->value;
}

}  // namespace quorvel::live

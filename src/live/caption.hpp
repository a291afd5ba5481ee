#pragma once
// The native mirror of live captions: an on/off flag and a caption text, announced to every
// listener with "caption-status". The speech streaming itself lives in the web interface.
#include <atomic>
#include <chrono>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/event_sink.hpp"
#include "base/json.hpp"

namespace quorvel::live {

inline constexpr std::string_view kCaptionStatusEvent = "caption-status";

// {"message": null, "status": status, "timestamp": ms since 1970, 0 before it}.
base::Json caption_status_payload(std::string_view status,
                                  std::chrono::system_clock::time_point now);

class LiveCaptionService {
 public:
  explicit LiveCaptionService(base::EventSinkPtr app_handle);

  [[nodiscard]] std::expected<void, std::string> start_captions();
  [[nodiscard]] std::expected<void, std::string> stop_captions();
  std::string caption_text() const;
  bool is_active() const { return active_->load(); }

 private:
  struct Text {
    mutable std::mutex mutex;
    std::string value;
  };

  [[nodiscard]] std::expected<void, std::string> emit_status(std::string_view status);

  base::EventSinkPtr app_handle_;
  std::shared_ptr<std::atomic<bool>> active_;
  std::shared_ptr<Text> current_text_;
};

// The registered caption slot: empty until the first start, never emptied afterwards.
struct CaptionSlot {
  std::mutex mutex;
  std::optional<LiveCaptionService> service;
};

}  // namespace quorvel::live

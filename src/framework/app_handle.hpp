#pragma once
// The application handle: what the subsystems reach through base's EventSink, plus what only the
// framework and the composition root ask of the windows. The GTK framework implements it.
#include <memory>
#include <string_view>

#include "base/event_sink.hpp"

namespace quorvel::framework {

class AppHandle : public base::EventSink {
 public:
  // Shows the window labelled `label`, gives it the keyboard focus and takes it out of the
  // minimised state, in that order; false when no such window is open.
  virtual bool present_window(std::string_view label) {
    (void)label;
    return false;
  }
};

using AppHandlePtr = std::shared_ptr<AppHandle>;

}  // namespace quorvel::framework

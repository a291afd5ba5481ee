/*
 * Wraps an audio capture and passes the calls on to it, except the question for the default
 * microphone, which a device given at construction answers instead. Code that asks for the default
 * microphone and opens a stream on the answer therefore records from the chosen source, while the
 * stream itself, its format and the device lists still come from the wrapped capture.
 */
#pragma once
// The real audio capture with the microphone replaced by another source of the same daemon, for
// recordings that need a microphone other than the default one.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio_capture.hpp"

namespace quorvel::test {

class MicrophoneOverride final : public platform::AudioCapture {
 public:
  // Without `mic`, the default microphone stays.
  MicrophoneOverride(std::unique_ptr<platform::AudioCapture> real,
                     std::optional<platform::CaptureDevice> mic)
      : real_(std::move(real)), mic_(std::move(mic)) {}
  [[nodiscard]] std::expected<std::optional<platform::CaptureDevice>, std::string>
  default_input_device() override {
    // The chosen device is answered without asking the wrapped capture, so this succeeds even
    // where that one would report no device or an error.
    if (mic_) return mic_;
    return real_->default_input_device();
  }
  [[nodiscard]] std::expected<std::optional<platform::CaptureDevice>, std::string>
  default_output_device() override {
    return real_->default_output_device();
  }
  [[nodiscard]] std::expected<platform::DeviceConfig, std::string> default_config(
      const platform::CaptureDevice& d) override {
    return real_->default_config(d);
  }
  [[nodiscard]] std::expected<std::vector<platform::InputDevice>, std::string> input_devices()
      override {
    return real_->input_devices();
  }
  [[nodiscard]] std::expected<std::unique_ptr<platform::CaptureStream>, std::string> open_stream(
      const platform::CaptureDevice& d, const platform::DeviceConfig& c,
      platform::DataCallback data, platform::ErrorCallback error) override {
    return real_->open_stream(d, c, std::move(data), std::move(error));
  }
  [[nodiscard]] std::expected<std::unique_ptr<platform::DeviceWatch>, std::string> watch_devices(
      platform::DeviceChangeCallback on_change) override {
    return real_->watch_devices(std::move(on_change));
  }

 private:
  // Must not be null: the forwarding methods call straight through it.
  std::unique_ptr<platform::AudioCapture> real_;
  std::optional<platform::CaptureDevice> mic_;
};

}  // namespace quorvel::test

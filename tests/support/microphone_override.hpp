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
  std::expected<std::optional<platform::CaptureDevice>, std::string> default_input_device()
      override {
    if (mic_) return mic_;
    return real_->default_input_device();
  }
  std::expected<std::optional<platform::CaptureDevice>, std::string> default_output_device()
      override {
    return real_->default_output_device();
  }
  std::expected<platform::DeviceConfig, std::string> default_config(
      const platform::CaptureDevice& d) override {
    return real_->default_config(d);
  }
  std::expected<std::vector<std::optional<std::string>>, std::string> input_device_names()
      override {
    return real_->input_device_names();
  }
  std::expected<std::unique_ptr<platform::CaptureStream>, std::string> open_stream(
      const platform::CaptureDevice& d, const platform::DeviceConfig& c,
      platform::DataCallback data, platform::ErrorCallback error) override {
    return real_->open_stream(d, c, std::move(data), std::move(error));
  }

 private:
  std::unique_ptr<platform::AudioCapture> real_;
  std::optional<platform::CaptureDevice> mic_;
};

}  // namespace quorvel::test

#pragma once
// An audio capture for unit tests: devices and failures as the test sets them, streams that
// deliver exactly the buffers the test pushes, on the test's own thread, and device watches that
// the test fires when it changes a default.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/audio_capture.hpp"

namespace quorvel::test {

class FakeCapture final : public platform::AudioCapture {
 public:
  struct Device {
    platform::CaptureDevice device;
    platform::DeviceConfig config;
    std::optional<std::string> open_error;  // open_stream fails with this
    std::optional<std::string> play_error;  // play fails with this
  };

  // What the test sets up.
  std::optional<Device> input =
      Device{{"mic", "Fake Microphone"}, {platform::SampleFormat::F32, 1, 48000, 480}, {}, {}};
  std::optional<Device> output =
      Device{{"out.monitor", "Fake Output"}, {platform::SampleFormat::I16, 2, 44100, 441}, {}, {}};
  std::optional<std::string> query_error;   // both default-device queries fail with this
  std::optional<std::string> config_error;  // default_config fails with this
  std::optional<std::string> list_error;
  std::vector<std::optional<std::string>> names;
  std::vector<std::size_t> monitors;          // places in `names` that are outputs' monitors
  std::optional<std::size_t> default_source;  // the place in `names` of the default input
  bool block_pause = false;                   // pause() waits until release_pause()
  std::optional<std::string> watch_error;     // watch_devices fails with this
  // Runs once, inside the first watch_devices, before that watch is in place.
  std::function<void()> before_watch;

  // Back to the defaults above (between the cases of a table).
  void reset() {
    FakeCapture fresh;
    input = fresh.input;
    output = fresh.output;
    query_error = config_error = list_error = std::nullopt;
    names.clear();
    monitors.clear();
    default_source.reset();
    block_pause = false;
    watch_error.reset();
    before_watch = nullptr;
  }

  // A new default input (or none) while streams run; every watch hears of it unless `heard` is
  // false (a change no watch was in place for).
  void change_input(std::optional<Device> device, bool heard = true) {
    {
      std::lock_guard lock(devices_m_);
      if (input) known_[input->device.id] = *input;
      input = std::move(device);
    }
    if (heard) devices_changed();
  }
  void change_output(std::optional<Device> device) {
    {
      std::lock_guard lock(devices_m_);
      if (output) known_[output->device.id] = *output;
      output = std::move(device);
    }
    devices_changed();
  }
  void devices_changed() {
    std::vector<platform::DeviceChangeCallback> watches;
    {
      std::lock_guard lock(m_);
      for (const auto& [id, cb] : watches_) watches.push_back(cb);
    }
    for (const auto& cb : watches) cb();
  }
  // The playing stream of device `id` reports a failure, as when its device goes away.
  void fail_stream(const std::string& id, const std::string& description) {
    platform::ErrorCallback cb;
    {
      std::lock_guard lock(m_);
      auto it = errors_.find(id);
      if (it == errors_.end()) return;
      cb = it->second;
    }
    cb(description);
  }
  // The device and the configuration of every stream opened, in order.
  std::vector<std::pair<std::string, platform::DeviceConfig>> opened() const {
    std::lock_guard lock(m_);
    return opened_;
  }
  std::size_t watch_count() const {
    std::lock_guard lock(m_);
    return watches_.size();
  }
  // The next `count` default-device queries of either kind fail with `error`, as questions the
  // audio service left unanswered.
  void fail_queries(std::size_t count, std::string error) {
    std::lock_guard lock(m_);
    failing_queries_ = count;
    failing_error_ = std::move(error);
  }
  // Waits until every query set to fail has been asked.
  bool wait_queries_failed(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, timeout, [&] { return failing_queries_ == 0; });
  }
  // Waits until `count` default-device queries of either kind have been asked in all.
  bool wait_queries(std::size_t count,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, timeout, [&] { return queries_ >= count; });
  }

  [[nodiscard]] std::expected<std::optional<platform::CaptureDevice>, std::string>
  default_input_device() override {
    if (auto failed = failing_query()) return std::unexpected(*failed);
    std::lock_guard lock(devices_m_);
    if (query_error) return std::unexpected(*query_error);
    if (!input) return std::optional<platform::CaptureDevice>{};
    return std::optional(input->device);
  }
  [[nodiscard]] std::expected<std::optional<platform::CaptureDevice>, std::string>
  default_output_device() override {
    if (auto failed = failing_query()) return std::unexpected(*failed);
    std::lock_guard lock(devices_m_);
    if (query_error) return std::unexpected(*query_error);
    if (!output) return std::optional<platform::CaptureDevice>{};
    return std::optional(output->device);
  }
  [[nodiscard]] std::expected<platform::DeviceConfig, std::string> default_config(
      const platform::CaptureDevice& d) override {
    if (config_error) return std::unexpected(*config_error);
    return find(d.id).config;
  }
  [[nodiscard]] std::expected<std::vector<platform::InputDevice>, std::string> input_devices()
      override {
    if (list_error) return std::unexpected(*list_error);
    std::vector<platform::InputDevice> devices;
    for (const auto& name : names) {
      const std::size_t at = devices.size();
      devices.push_back({"listed-" + std::to_string(at), name,
                         std::find(monitors.begin(), monitors.end(), at) != monitors.end(),
                         default_source == at});
    }
    return devices;
  }

  [[nodiscard]] std::expected<std::unique_ptr<platform::CaptureStream>, std::string> open_stream(
      const platform::CaptureDevice& d, const platform::DeviceConfig& config,
      platform::DataCallback on_data, platform::ErrorCallback on_error) override {
    const Device device = find(d.id);
    if (device.open_error) return std::unexpected(*device.open_error);
    {
      std::lock_guard lock(m_);
      opened_.emplace_back(d.id, config);
    }
    cv_.notify_all();  // wait_opened
    return std::unique_ptr<platform::CaptureStream>(
        new Stream(*this, d.id, std::move(on_data), std::move(on_error)));
  }

  [[nodiscard]] std::expected<std::unique_ptr<platform::DeviceWatch>, std::string> watch_devices(
      platform::DeviceChangeCallback on_change) override {
    if (watch_error) return std::unexpected(*watch_error);
    std::function<void()> hook;
    {
      std::lock_guard lock(m_);
      hook = std::exchange(before_watch, nullptr);
    }
    if (hook) hook();
    std::lock_guard lock(m_);
    const std::size_t id = next_watch_++;
    watches_[id] = std::move(on_change);
    return std::unique_ptr<platform::DeviceWatch>(new Watch(*this, id));
  }

  // Waits until the stream of device `id` plays (or its thread has given up).
  bool wait_playing(const std::string& id,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, timeout, [&] { return playing_.count(id) > 0; });
  }
  // Waits until `count` streams have been opened in all.
  bool wait_opened(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, timeout, [&] { return opened_.size() >= count; });
  }
  bool wait_closed(const std::string& id,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, timeout, [&] { return closed_.count(id) > 0; });
  }

  // Delivers one buffer through the playing stream of device `id`, as the platform would.
  template <class Sample>
  void push(const std::string& id, const std::vector<Sample>& samples) {
    platform::DataCallback cb;
    {
      std::lock_guard lock(m_);
      auto it = playing_.find(id);
      if (it == playing_.end()) return;
      cb = it->second;
    }
    cb(samples.data(), samples.size());
  }

  void release_pause() {
    {
      std::lock_guard lock(m_);
      pause_released_ = true;
    }
    cv_.notify_all();
  }

 private:
  class Watch final : public platform::DeviceWatch {
   public:
    Watch(FakeCapture& owner, std::size_t id) : owner_(owner), id_(id) {}
    ~Watch() override {
      std::lock_guard lock(owner_.m_);
      owner_.watches_.erase(id_);
    }

   private:
    FakeCapture& owner_;
    std::size_t id_;
  };

  class Stream final : public platform::CaptureStream {
   public:
    Stream(FakeCapture& owner, std::string id, platform::DataCallback cb,
           platform::ErrorCallback on_error)
        : owner_(owner), id_(std::move(id)), cb_(std::move(cb)), on_error_(std::move(on_error)) {}
    ~Stream() override {
      {
        std::lock_guard lock(owner_.m_);
        owner_.playing_.erase(id_);
        owner_.errors_.erase(id_);
        owner_.closed_.insert({id_, true});
      }
      owner_.cv_.notify_all();
    }
    [[nodiscard]] std::expected<void, std::string> play() override {
      const Device device = owner_.find(id_);
      if (device.play_error) return std::unexpected(*device.play_error);
      {
        std::lock_guard lock(owner_.m_);
        owner_.playing_[id_] = cb_;
        owner_.errors_[id_] = on_error_;
        owner_.closed_.erase(id_);
      }
      owner_.cv_.notify_all();
      return {};
    }
    [[nodiscard]] std::expected<void, std::string> pause() override {
      std::unique_lock lock(owner_.m_);
      owner_.playing_.erase(id_);
      if (owner_.block_pause) owner_.cv_.wait(lock, [&] { return owner_.pause_released_; });
      return {};
    }

   private:
    FakeCapture& owner_;
    std::string id_;
    platform::DataCallback cb_;
    platform::ErrorCallback on_error_;
  };

  // Counts a default-device query: the error it fails with, if it is set to fail.
  std::optional<std::string> failing_query() {
    std::optional<std::string> out;
    {
      std::lock_guard lock(m_);
      ++queries_;
      if (failing_queries_ > 0) {
        --failing_queries_;
        out = failing_error_;
      }
    }
    cv_.notify_all();
    return out;
  }

  // The device of that id: the default input, the default output, or one that was a default.
  Device find(const std::string& id) const {
    std::lock_guard lock(devices_m_);
    if (input && input->device.id == id) return *input;
    if (output && output->device.id == id) return *output;
    if (auto it = known_.find(id); it != known_.end()) return it->second;
    return output ? *output : Device{};
  }

  mutable std::mutex devices_m_;
  std::map<std::string, Device> known_;
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::map<std::string, platform::DataCallback> playing_;
  std::map<std::string, platform::ErrorCallback> errors_;
  std::vector<std::pair<std::string, platform::DeviceConfig>> opened_;
  std::map<std::size_t, platform::DeviceChangeCallback> watches_;
  std::size_t next_watch_ = 0;
  std::map<std::string, bool> closed_;
  bool pause_released_ = false;
  std::size_t failing_queries_ = 0;
  std::string failing_error_;
  std::size_t queries_ = 0;
};

}  // namespace quorvel::test

#include "audio/dual_recorder.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#include "audio/samples.hpp"
#include "audio/text.hpp"
#include "base/console.hpp"
#include "base/event_sink.hpp"
#include "base/log.hpp"
#include "base/recording_parts.hpp"
#include "base/text.hpp"

namespace quorvel::audio {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "audio::dual_recorder";
constexpr auto kCloseDelay = std::chrono::milliseconds(50);
// While a stream has no device, silence is written at this pace, and the default is asked again
// at the longer interval (in case the watch broke with the audio service).
constexpr auto kSilenceTick = std::chrono::milliseconds(100);
constexpr auto kSilentPoll = std::chrono::seconds(1);
// Enough to step past names left by recordings started within the same second.
constexpr int kMaxNameTries = 1000;

using platform::AudioCapture;
using platform::CaptureDevice;
using platform::CaptureStream;
using platform::ConfiguredDevice;
using platform::DeviceConfig;
using platform::SampleFormat;
using Clock = std::chrono::steady_clock;

std::string text_of(const std::filesystem::path& p) {
  return base::lossy_utf8(p.native());
}

// The path's components as the recorder reads them: "." inside a path and repeated or trailing
// separators carry no component; a leading "." names the current directory.
struct PathParts {
  bool rooted = false;
  bool leading_dot = false;
  std::vector<std::string> names;
};

PathParts split(const std::string& s) {
  PathParts parts;
  parts.rooted = !s.empty() && s.front() == '/';
  std::size_t pos = 0;
  bool first = true;
  while (pos <= s.size()) {
    const std::size_t end = std::min(s.find('/', pos), s.size());
    std::string piece = s.substr(pos, end - pos);
    if (piece == ".") {
      if (first && !parts.rooted) parts.leading_dot = true;
    } else if (!piece.empty()) {
      parts.names.push_back(std::move(piece));
    }
    first = false;
    pos = end + 1;
  }
  return parts;
}

bool valid_utf8(const std::string& s) {
  return base::lossy_utf8(s) == s;
}

std::string stem_of(const std::string& file_name) {
  const auto dot = file_name.rfind('.');
  if (dot == std::string::npos || dot == 0) return file_name;
  return file_name.substr(0, dot);
}

void note_write_failure(const WriterSlot& slot, const std::optional<std::string>& error) {
  if (!error || slot.failure_logged->load(std::memory_order_relaxed)) return;
  if (slot.failure_logged->exchange(true)) return;
  logging::error(kTarget, kWriteFailedLog, {{"path", text_of(slot.path)}, {"error", *error}});
}

void write_samples(WriterSlot& slot, std::span<const float> samples) {
  std::lock_guard lock(slot.mutex);
  if (!slot.writer) return;
  slot.samples += samples.size();
  slot.writer->write(samples);
  note_write_failure(slot, slot.writer->write_error());
}

// Picks the data callback for the device's sample format, or fails for any other format.
[[nodiscard]] std::expected<platform::DataCallback, std::string> data_callback(
    SampleFormat format, std::shared_ptr<std::atomic<bool>> flag,
    std::shared_ptr<WriterSlot> slot) {
  switch (format) {
    case SampleFormat::F32:
      return [flag, slot](const void* data, std::size_t samples) {
        if (!flag->load(std::memory_order_acquire)) return;
        write_samples(*slot, {static_cast<const float*>(data), samples});
      };
    case SampleFormat::I16:
      return [flag, slot, scratch = std::vector<float>()](const void* data,
                                                          std::size_t samples) mutable {
        if (!flag->load(std::memory_order_acquire)) return;
        scratch.resize(samples);
        convert_i16({static_cast<const std::int16_t*>(data), samples}, scratch);
        write_samples(*slot, scratch);
      };
    case SampleFormat::U16:
      return [flag, slot, scratch = std::vector<float>()](const void* data,
                                                          std::size_t samples) mutable {
        if (!flag->load(std::memory_order_acquire)) return;
        scratch.resize(samples);
        convert_u16({static_cast<const std::uint16_t*>(data), samples}, scratch);
        write_samples(*slot, scratch);
      };
    case SampleFormat::Other:
      break;
  }
  return std::unexpected(std::string("Unsupported sample format"));
}

void on_stream_error(const std::string& description) {
  base::say_error("Audio stream error: " + description);
}

enum class StreamKind { Microphone, System };

// The one device watch of a recording: the first capture thread to get here places it, and it
// wakes both threads; it goes when the last thread holding it ends.
class SharedWatch {
 public:
  explicit SharedWatch(std::vector<std::shared_ptr<StopChannel>> channels)
      : channels_(std::move(channels)) {}

  // The watch in place, placed now when there is none; the platform's text when it cannot be.
  [[nodiscard]] std::expected<std::shared_ptr<platform::DeviceWatch>, std::string> hold(
      AudioCapture& capture) {
    std::lock_guard lock(m_);
    if (auto held = watch_.lock()) return held;
    auto placed = capture.watch_devices([channels = channels_] {
      for (const auto& channel : channels) channel->wake();
    });
    if (!placed) return std::unexpected(placed.error());
    std::shared_ptr<platform::DeviceWatch> held = std::move(*placed);
    watch_ = held;
    return held;
  }

 private:
  std::mutex m_;
  std::vector<std::shared_ptr<StopChannel>> channels_;
  std::weak_ptr<platform::DeviceWatch> watch_;
};

struct ThreadJob {
  std::shared_ptr<AudioCapture> capture;
  CaptureDevice device;
  DeviceConfig config;
  std::shared_ptr<std::atomic<bool>> flag;
  std::shared_ptr<WriterSlot> writer;
  std::shared_ptr<StopChannel> stop;
  std::shared_ptr<StreamStatus> status;
  StreamKind kind;
  std::weak_ptr<base::EventSink> app;
  std::shared_ptr<SharedWatch> watch;
};

// "microphone" or "loopback", for the log.
std::string_view role_of(StreamKind kind) {
  return kind == StreamKind::Microphone ? "microphone" : "loopback";
}

std::string_view stream_of(StreamKind kind) {
  return kind == StreamKind::Microphone ? kMicrophoneStream : kSystemStream;
}

// A stream that plays into the job's file, and whether it has failed since.
struct LiveStream {
  std::unique_ptr<CaptureStream> stream;
  std::shared_ptr<std::atomic<bool>> failed;
};

// Opens a paused stream on `device` whose failure wakes the capture thread.
[[nodiscard]] std::expected<LiveStream, std::string> open_paused(const ThreadJob& job,
                                                                 const CaptureDevice& device,
                                                                 const DeviceConfig& config) {
  auto callback = data_callback(config.format, job.flag, job.writer);
  if (!callback) return std::unexpected(callback.error());
  auto failed = std::make_shared<std::atomic<bool>>(false);
  // Runs on the platform's loop: it only marks and wakes, the thread does the rest.
  auto on_error = [failed, stop = job.stop](const std::string& description) {
    on_stream_error(description);
    failed->store(true);
    stop->wake();
  };
  auto stream = job.capture->open_stream(device, config, std::move(*callback), on_error);
  if (!stream) return std::unexpected(stream.error());
  return LiveStream{std::move(*stream), std::move(failed)};
}

// The capture thread once its first stream plays: it follows the default device of its kind
// until the stop. A stream whose device goes, or whose kind's default moves elsewhere, is closed
// and the new default opened in the file's own format, which the platform converts to. While
// there is no device the file takes silence at its own pace, so that it keeps the recording's
// length; so does the moment of a switch.
class Follower {
 public:
  Follower(const ThreadJob& job, LiveStream first) : job_(job), live_(std::move(first)) {
    device_ = job.device;
    file_config_ = job.config;
    file_config_.format = SampleFormat::F32;
  }

  void run() {
    auto watch = job_.watch->hold(*job_.capture);
    if (!watch) {
      logging::warn(kTarget, "audio devices cannot be watched; the stream keeps its device",
                    {{"stream", role_of(job_.kind)}, {"error", watch.error()}});
    }
    // A default that changed after the stream opened and before the watch was in place was
    // heard by nobody.
    follow_default();
    auto polled = Clock::now();
    for (;;) {
      const auto woken = job_.stop->wait_woken(
          live_.stream ? std::nullopt : std::optional<std::chrono::milliseconds>(kSilenceTick));
      if (woken == StopChannel::Woken::Stop) break;
      if (!live_.stream) write_silence();
      const bool poll = !live_.stream && Clock::now() - polled >= kSilentPoll;
      if (woken == StopChannel::Woken::Wake || poll) {
        polled = Clock::now();
        follow_default();
      }
    }
    if (live_.stream) {
      (void)live_.stream->pause();
      std::this_thread::sleep_for(kCloseDelay);
      live_.stream.reset();
    } else {
      end_silence(position());
    }
  }

 private:
  // The default of the stream's kind (nothing when there is none), or the platform's text when
  // the audio service could not be asked.
  [[nodiscard]] std::expected<std::optional<CaptureDevice>, std::string> current_default() {
    auto found = job_.kind == StreamKind::Microphone ? job_.capture->default_input_device()
                                                     : job_.capture->default_output_device();
    if (!found) note_problem("the default audio device cannot be asked", found.error());
    return found;
  }

  void follow_default() {
    auto found = current_default();
    const bool failed = live_.failed && live_.failed->load();
    // A question that went unanswered says nothing of the device: a stream that still plays
    // keeps it. A failed one is given up all the same.
    if (!found && !failed) return;
    std::optional<CaptureDevice> next = found ? std::move(*found) : std::nullopt;
    if (live_.stream && !failed && next && next->id == device_->id) return;
    if (!live_.stream && !next) return;

    const std::optional<CaptureDevice> before = std::move(device_);
    device_.reset();
    if (live_.stream) {
      live_ = {};
      begin_silence();
    }
    if (next) {
      auto opened = open_paused(job_, *next, file_config_);
      if (opened) {
        // Silence up to the first samples of the new stream, written before they can arrive.
        write_silence();
        const double silent_to = position();
        if (auto played = opened->stream->play(); played) {
          end_silence(silent_to);
          live_ = std::move(*opened);
          device_ = next;
        } else {
          note_problem("an audio device could not be started", played.error());
        }
      } else {
        note_problem("an audio device could not be opened", opened.error());
      }
    }

    if (device_ && before && before->id == device_->id) {
      logging::info(kTarget, "audio stream reopened on its device",
                    {{"stream", role_of(job_.kind)}, {"device", device_->name}});
    } else if (device_) {
      tell(before ? kDeviceChanged : kDeviceBack,
           message_for(before ? kDeviceChanged : kDeviceBack));
    } else if (before) {
      tell(kDeviceLost, message_for(kDeviceLost));
    }
  }

  std::string message_for(std::string_view kind) const {
    const bool mic = job_.kind == StreamKind::Microphone;
    if (kind == kDeviceLost) {
      return mic ? "No microphone is available: the microphone records silence until one is back."
                 : "No output device is available: the system sound records silence until one "
                   "is back.";
    }
    const std::string subject = mic ? "The microphone" : "The system sound";
    if (kind == kDeviceBack) return subject + " records again, from " + device_->name + ".";
    return subject + " now records from " + device_->name + ".";
  }

  void tell(std::string_view kind, const std::string& message) {
    const Json device = device_ ? Json(device_->name) : Json();
    logging::Fields fields = {{"stream", role_of(job_.kind)}, {"kind", kind}, {"device", device}};
    if (kind == kDeviceLost) {
      logging::warn(kTarget, message, fields);
    } else {
      logging::info(kTarget, message, fields);
    }
    problem_.reset();
    if (auto app = job_.app.lock()) {
      (void)app->emit_json(kRecordingWarningEvent, Json{{"device", device},
                                                        {"kind", kind},
                                                        {"message", message},
                                                        {"stream", stream_of(job_.kind)}});
    }
  }

  // Logs a failure to reach a device once, not at every poll while it lasts.
  void note_problem(std::string_view what, const std::string& error) {
    if (problem_ == error) return;
    problem_ = error;
    logging::warn(kTarget, what, {{"stream", role_of(job_.kind)}, {"error", error}});
  }

  double position() const {
    std::lock_guard lock(job_.writer->mutex);
    const double per_second =
        static_cast<double>(file_config_.sample_rate) * static_cast<double>(file_config_.channels);
    return per_second > 0 ? static_cast<double>(job_.writer->samples) / per_second : 0;
  }

  void begin_silence() {
    silent_ = true;
    tick_ = Clock::now();
    owed_frames_ = 0;
    silent_from_ = position();
  }

  void end_silence(double to) {
    if (!silent_) return;
    silent_ = false;
    if (to > silent_from_) job_.status->add_silence({stream_of(job_.kind), silent_from_, to});
  }

  // Silence for the time since the last call, except while the recording is paused.
  void write_silence() {
    if (!silent_) return;
    const auto now = Clock::now();
    if (job_.flag->load(std::memory_order_acquire)) {
      owed_frames_ += std::chrono::duration<double>(now - tick_).count() *
                      static_cast<double>(file_config_.sample_rate);
    }
    tick_ = now;
    const std::size_t channels = file_config_.channels;
    auto frames = static_cast<std::uint64_t>(owed_frames_);
    owed_frames_ -= static_cast<double>(frames);
    const std::uint64_t chunk = std::max<std::uint64_t>(file_config_.sample_rate / 10, 1);
    while (frames > 0) {
      const std::uint64_t n = std::min(frames, chunk);
      zeros_.assign(static_cast<std::size_t>(n) * channels, 0.0f);
      write_samples(*job_.writer, zeros_);
      frames -= n;
    }
  }

  const ThreadJob& job_;
  LiveStream live_;
  std::optional<CaptureDevice> device_;  // the device recorded now
  DeviceConfig file_config_;             // what later devices are opened with
  std::optional<std::string> problem_;
  bool silent_ = false;
  Clock::time_point tick_{};
  double owed_frames_ = 0;
  double silent_from_ = 0;
  std::vector<float> zeros_;
};

void capture_thread_main(const ThreadJob& job) {
  const auto fail = [&](const std::string& reason) {
    job.status->failed(reason);
    logging::error(kTarget, "audio capture stream could not be opened; its file stays empty",
                   {{"stream", role_of(job.kind)}, {"device", job.device.name}, {"error", reason}});
  };
  auto live = open_paused(job, job.device, job.config);
  if (!live) return fail(live.error());
  if (auto played = live->stream->play(); !played) {
    live->stream.reset();
    return fail(played.error());
  }
  job.status->opened();
  Follower(job, std::move(*live)).run();
}

CaptureThread spawn_capture_thread(ThreadJob job) {
  auto done = std::make_shared<std::promise<void>>();
  CaptureThread out;
  out.stop_sender = job.stop;
  out.finished = done->get_future().share();
  out.status = job.status;
  out.thread = std::thread([job = std::move(job), done] {
    try {
      capture_thread_main(job);
    } catch (const std::exception& e) {
      job.status->failed(e.what());
    }
    done->set_value();
  });
  return out;
}

// Signals one capture thread and awaits it; past the deadline it is left to end on its own.
void end_capture_thread(CaptureThread& t,
                        const std::optional<std::chrono::steady_clock::time_point>& deadline) {
  t.stop_sender->send();
  bool ended = true;
  if (deadline) {
    ended = t.finished.wait_until(*deadline) == std::future_status::ready;
  }
  if (ended) {
    if (t.thread.joinable()) t.thread.join();
  } else {
    t.thread.detach();
  }
  t.stop_sender.reset();
}

// Finalises the slot's file; answers the first write that failed in it, if one did.
std::optional<std::string> finalize_slot(WriterSlot& slot) {
  std::lock_guard lock(slot.mutex);
  if (!slot.writer) return std::nullopt;
  (void)slot.writer->finalize();
  std::optional<std::string> error = slot.writer->write_error();
  note_write_failure(slot, error);
  slot.writer.reset();
  return error;
}

std::optional<std::string> never_opened(const std::optional<CaptureThread>& t) {
  if (!t || t->status->was_opened()) return std::nullopt;
  return t->status->failure().value_or("the stream did not open in time");
}

}  // namespace

CaptureThread::~CaptureThread() {
  if (!thread.joinable()) return;
  if (stop_sender) stop_sender->send();
  thread.join();
}

void StopChannel::send() {
  {
    std::lock_guard lock(m_);
    ++messages_;
  }
  cv_.notify_all();
}

void StopChannel::wake() {
  {
    std::lock_guard lock(m_);
    woken_ = true;
  }
  cv_.notify_all();
}

StopChannel::Woken StopChannel::wait_woken(std::optional<std::chrono::milliseconds> timeout) {
  std::unique_lock lock(m_);
  const auto ready = [&] { return messages_ > 0 || woken_; };
  if (timeout) {
    if (!cv_.wait_for(lock, *timeout, ready)) return Woken::Timeout;
  } else {
    cv_.wait(lock, ready);
  }
  if (messages_ > 0) return Woken::Stop;
  woken_ = false;
  return Woken::Wake;
}

void StreamStatus::opened() {
  std::lock_guard lock(m_);
  opened_ = true;
}

void StreamStatus::failed(std::string reason) {
  std::lock_guard lock(m_);
  if (!opened_) failure_ = std::move(reason);
}

bool StreamStatus::was_opened() const {
  std::lock_guard lock(m_);
  return opened_;
}

std::optional<std::string> StreamStatus::failure() const {
  std::lock_guard lock(m_);
  return failure_;
}

void StreamStatus::add_silence(SilentStretch stretch) {
  std::lock_guard lock(m_);
  silences_.push_back(stretch);
}

std::vector<SilentStretch> StreamStatus::silences() const {
  std::lock_guard lock(m_);
  return silences_;
}

CaptureTarget capture_target(const std::filesystem::path& output_path) {
  const PathParts parts = split(output_path.native());
  CaptureTarget target;
  // The folder: the parent of the output path; a path without a parent records into ".".
  const bool has_parent = !parts.names.empty() || (parts.leading_dot && !parts.rooted);
  if (!has_parent) {
    target.folder = ".";
  } else {
    std::string folder = parts.rooted ? "/" : (parts.leading_dot ? "." : "");
    for (std::size_t i = 0; i + 1 < parts.names.size(); ++i) {
      if (!folder.empty() && folder.back() != '/') folder += '/';
      folder += parts.names[i];
    }
    target.folder = folder;
  }
  const bool has_name = !parts.names.empty() && parts.names.back() != "..";
  std::string stem = has_name ? stem_of(parts.names.back()) : std::string();
  target.stem = has_name && valid_utf8(stem) ? stem : "recording";
  return target;
}

namespace {

// The default microphone and output with the formats they record in.
struct DefaultDevices {
  ConfiguredDevice input;
  ConfiguredDevice output;
};

[[nodiscard]] std::expected<DefaultDevices, std::string> default_devices(AudioCapture& capture) {
  auto defaults = capture.capture_defaults();
  if (!defaults) return std::unexpected(defaults.error());
  if (!defaults->input) return std::unexpected(std::string("No input device found"));
  if (!defaults->output) return std::unexpected(std::string("No output device found"));
  return DefaultDevices{std::move(*defaults->input), std::move(*defaults->output)};
}

// The two new files of a take, their headers written.
struct TakeFiles {
  std::filesystem::path mic_path;
  std::filesystem::path loopback_path;
  WavWriter mic;
  WavWriter loopback;
};

// Recordings already on disk keep their files: a taken name gets a numbered stem.
[[nodiscard]] std::expected<TakeFiles, std::string> create_take_files(
    const CaptureTarget& target, const DefaultDevices& devices) {
  for (int n = 1;; ++n) {
    if (n > kMaxNameTries)
      return std::unexpected(std::error_code(EEXIST, std::generic_category()).message());
    const std::string stem = n == 1 ? target.stem : target.stem + "_" + std::to_string(n);
    std::filesystem::path mic_path = target.folder / (stem + "_mic.wav");
    std::filesystem::path loopback_path = target.folder / (stem + "_loopback.wav");
    std::error_code ec;
    if (base::recording_name_taken(mic_path) || base::recording_name_taken(loopback_path)) {
      continue;
    }
    auto mic = WavWriter::create(mic_path, devices.input.config.channels,
                                 devices.input.config.sample_rate);
    if (!mic) {
      if (std::filesystem::exists(std::filesystem::symlink_status(mic_path, ec))) continue;
      return std::unexpected(mic.error());
    }
    auto loop = WavWriter::create(loopback_path, devices.output.config.channels,
                                  devices.output.config.sample_rate);
    if (!loop) {
      const bool taken =
          std::filesystem::exists(std::filesystem::symlink_status(loopback_path, ec));
      (void)mic->finalize();
      if (taken) {
        std::filesystem::remove(mic_path, ec);
        continue;
      }
      return std::unexpected(loop.error());
    }
    return TakeFiles{std::move(mic_path), std::move(loopback_path), std::move(*mic),
                     std::move(*loop)};
  }
}

// The state of a take whose files are open and whose capture threads have not started yet.
DualRecorderState recorder_state(TakeFiles files) {
  DualRecorderState state;
  state.mic_path = files.mic_path;
  state.loopback_path = files.loopback_path;
  state.recording_flag = std::make_shared<std::atomic<bool>>(true);
  const auto failure_logged = std::make_shared<std::atomic<bool>>(false);
  state.mic_writer = std::make_shared<WriterSlot>();
  state.mic_writer->writer = std::move(files.mic);
  state.mic_writer->path = files.mic_path;
  state.mic_writer->failure_logged = failure_logged;
  state.loopback_writer = std::make_shared<WriterSlot>();
  state.loopback_writer->writer = std::move(files.loopback);
  state.loopback_writer->path = files.loopback_path;
  state.loopback_writer->failure_logged = failure_logged;
  return state;
}

}  // namespace

std::expected<DualRecorderState, std::string> start_dual_recording(
    std::shared_ptr<AudioCapture> capture, const std::filesystem::path& output_path,
    const std::shared_ptr<base::EventSink>& app) {
  auto devices = default_devices(*capture);
  if (!devices) return std::unexpected(devices.error());

  const CaptureTarget target = capture_target(output_path);
  if (!target.folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(target.folder, ec);
    if (ec) return std::unexpected(ec.message());
  }

  auto files = create_take_files(target, *devices);
  if (!files) return std::unexpected(files.error());
  const std::filesystem::path mic_path = files->mic_path;
  const std::filesystem::path loopback_path = files->loopback_path;
  DualRecorderState state = recorder_state(std::move(*files));

  const auto mic_stop = std::make_shared<StopChannel>();
  const auto loopback_stop = std::make_shared<StopChannel>();
  const auto watch = std::make_shared<SharedWatch>(
      std::vector<std::shared_ptr<StopChannel>>{mic_stop, loopback_stop});
  const auto job = [&](const ConfiguredDevice& device, const std::shared_ptr<WriterSlot>& writer,
                       const std::shared_ptr<StopChannel>& stop, StreamKind kind) {
    return ThreadJob{capture,
                     device.device,
                     device.config,
                     state.recording_flag,
                     writer,
                     stop,
                     std::make_shared<StreamStatus>(),
                     kind,
                     app,
                     watch};
  };
  try {
    state.mic_capture = spawn_capture_thread(
        job(devices->input, state.mic_writer, mic_stop, StreamKind::Microphone));
    state.loopback_capture = spawn_capture_thread(
        job(devices->output, state.loopback_writer, loopback_stop, StreamKind::System));
  } catch (const std::system_error& e) {
    // No thread, no recording: take down what started and leave no empty files behind.
    const std::string reason = e.code().message();
    (void)stop_capture_streams(std::move(state));
    std::error_code ec;
    std::filesystem::remove(mic_path, ec);
    std::filesystem::remove(loopback_path, ec);
    return std::unexpected(reason);
  }

  // The page learns the two paths from this event; a failed emit changes nothing.
  (void)app->emit_json(kRecordingStartedEvent, Json{{"loopbackPath", text_of(loopback_path)},
                                                    {"micPath", text_of(mic_path)}});
  return state;
}

StoppedCapture stop_capture_streams(DualRecorderState state,
                                    std::optional<std::chrono::steady_clock::time_point> deadline) {
  StoppedCapture out;
  out.mic_path = state.mic_path;
  out.loopback_path = state.loopback_path;
  state.recording_flag->store(false, std::memory_order_release);
  if (state.mic_capture) end_capture_thread(*state.mic_capture, deadline);
  if (state.loopback_capture) end_capture_thread(*state.loopback_capture, deadline);
  out.mic_failure = never_opened(state.mic_capture);
  out.loopback_failure = never_opened(state.loopback_capture);
  for (const auto* t : {&state.mic_capture, &state.loopback_capture}) {
    if (!*t) continue;
    for (const auto& stretch : (*t)->status->silences()) out.silent_stretches.push_back(stretch);
  }
  std::ranges::stable_sort(out.silent_stretches, {}, &SilentStretch::from);
  if (state.mic_writer) out.mic_write_error = finalize_slot(*state.mic_writer);
  if (state.loopback_writer) out.loopback_write_error = finalize_slot(*state.loopback_writer);
  return out;
}

}  // namespace quorvel::audio

// Audio capture on the PulseAudio client library (also served by PipeWire's PulseAudio server):
// the microphone is the default source, the loopback the default sink's monitor. Every query,
// every stream and every device watch has its own connection on its own threaded main loop, so
// a stream's callbacks run on that loop's thread and closing one stream never waits for another.
#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <cstring>
#include <vector>

#include "platform/audio_capture.hpp"

namespace quorvel::platform {
namespace {

// Limits the whole handshake in PulseConnection::open, not each of its steps.
constexpr pa_usec_t kConnectTimeout = 5 * PA_USEC_PER_SEC;
// The fragment length asked for when a config names no buffer size, and the length from which
// config_from works out buffer_frames.
constexpr pa_usec_t kBufferUsec = 20 * PA_USEC_PER_MSEC;
constexpr const char* kClientName = "Quorvel AI";

// Reads the context's last error, so it belongs directly after the failed call and under the main
// loop's lock, before another call can change that error.
std::string pulse_error(pa_context* ctx) {
  return pa_strerror(pa_context_errno(ctx));
}

// A connected context on a running threaded main loop.
class PulseConnection {
 public:
  // Returns only once the context is ready, has failed or has run out of time. The loop thread
  // drives the handshake, while this thread sleeps in pa_threaded_mainloop_wait and is woken by
  // on_state or on_timeout. On an early return the destructor takes down whatever had been made by
  // then, which is why it tests both pointers.
  [[nodiscard]] static std::expected<std::unique_ptr<PulseConnection>, std::string> open() {
    // On the heap from the start: the callbacks are given this address, and it stays the same when
    // the unique_ptr is moved to the caller.
    std::unique_ptr<PulseConnection> c(new PulseConnection());
    c->loop_ = pa_threaded_mainloop_new();
    if (c->loop_ == nullptr)
      return std::unexpected(std::string("cannot create the audio main loop"));
    c->ctx_ = pa_context_new(pa_threaded_mainloop_get_api(c->loop_), kClientName);
    if (c->ctx_ == nullptr) return std::unexpected(std::string("cannot create the audio context"));
    // No lock is needed up to here, since the loop's thread does not run yet.
    pa_context_set_state_callback(c->ctx_, &PulseConnection::on_state, c.get());
    if (pa_threaded_mainloop_start(c->loop_) < 0) {
      return std::unexpected(std::string("cannot start the audio main loop"));
    }
    // Declared after c, so on an error return the lock is released before c is destroyed; the
    // destructor stops the loop, which must not happen with the lock held.
    Lock lock(*c);
    // A null server name means the default server, and NOAUTOSPAWN keeps the library from starting
    // a daemon when none is running.
    if (pa_context_connect(c->ctx_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
      return std::unexpected(pulse_error(c->ctx_));
    }
    // pa_threaded_mainloop_wait has no time limit of its own, so without this timer a server that
    // accepts but never answers would hold the caller for good. The timer belongs to the loop and
    // is freed on each way out of the wait below.
    pa_time_event* timer = pa_context_rttime_new(c->ctx_, pa_rtclock_now() + kConnectTimeout,
                                                 &PulseConnection::on_timeout, c.get());
    for (;;) {
      // The state is read again after every wake-up, because a signal says only that something
      // happened, not what. Ready is tested first, so a connection that completes just as the
      // timer fires still counts as a success.
      const pa_context_state_t state = pa_context_get_state(c->ctx_);
      if (state == PA_CONTEXT_READY) break;
      if (!PA_CONTEXT_IS_GOOD(state)) {
        if (timer != nullptr) pa_threaded_mainloop_get_api(c->loop_)->time_free(timer);
        return std::unexpected(pulse_error(c->ctx_));
      }
      if (c->timed_out_) {
        if (timer != nullptr) pa_threaded_mainloop_get_api(c->loop_)->time_free(timer);
        // The context has recorded no error when our own timer fires, so the text is made from the
        // error code itself.
        return std::unexpected(std::string(pa_strerror(PA_ERR_TIMEOUT)));
      }
      pa_threaded_mainloop_wait(c->loop_);
    }
    if (timer != nullptr) pa_threaded_mainloop_get_api(c->loop_)->time_free(timer);
    return c;
  }

  ~PulseConnection() {
    // Stopping joins the loop thread, so after this line no callback runs and the context can be
    // taken down without the lock. For the same reason a connection can't be destroyed from one of
    // its own callbacks, nor while its lock is held.
    if (loop_ != nullptr) pa_threaded_mainloop_stop(loop_);
    if (ctx_ != nullptr) {
      // Cleared before the disconnect, which itself changes the state to terminated; on_state
      // would otherwise take that for a failure.
      pa_context_set_state_callback(ctx_, nullptr, nullptr);
      pa_context_disconnect(ctx_);
      pa_context_unref(ctx_);
    }
    // Last, because the context uses the loop's API until its final reference is gone.
    if (loop_ != nullptr) pa_threaded_mainloop_free(loop_);
  }

  // Holds the main loop's lock: every call into the context happens under it.
  class Lock {
   public:
    // For threads other than the loop's own: callbacks already run with the lock held, and the
    // library does not allow the loop thread to take it this way.
    explicit Lock(PulseConnection& c) : loop_(c.loop_) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    pa_threaded_mainloop* loop_;
  };

  // Waits (lock held) until `op` has run; false when the connection broke meanwhile.
  bool await(pa_operation* op) {
    // The library returns no operation when the request could not even be sent, for instance on a
    // context that is no longer ready.
    if (op == nullptr) return false;
    while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop_);
    // The other way to end is cancelled, which is what a broken connection does to its pending
    // operations.
    const bool ok = pa_operation_get_state(op) == PA_OPERATION_DONE;
    pa_operation_unref(op);
    return ok;
  }

  // Wakes the thread in pa_threaded_mainloop_wait without waiting for it to respond (the 0). Each
  // result callback has to call it, or the waiting thread sleeps on with its answer already there.
  void signal() { pa_threaded_mainloop_signal(loop_, 0); }
  pa_context* context() const { return ctx_; }
  pa_threaded_mainloop* loop() const { return loop_; }
  std::string error() const { return pulse_error(ctx_); }

  // Called on the loop thread when the context fails after it was ready.
  void set_on_failure(std::function<void()> f) { on_failure_ = std::move(f); }

 private:
  PulseConnection() = default;

  static void on_state(pa_context* ctx, void* self) {
    auto* c = static_cast<PulseConnection*>(self);
    const pa_context_state_t state = pa_context_get_state(ctx);
    // Not good covers failed and terminated alike. During open() no on_failure_ is set yet, so a
    // failed handshake is reported by the return value alone.
    if (!PA_CONTEXT_IS_GOOD(state) && c->on_failure_) c->on_failure_();
    c->signal();
  }
  static void on_timeout(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
    auto* c = static_cast<PulseConnection*>(self);
    // Written by the loop thread and read by open(), both under the loop's lock, so a plain bool
    // is enough.
    c->timed_out_ = true;
    c->signal();
  }

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* ctx_ = nullptr;
  bool timed_out_ = false;
  std::function<void()> on_failure_;
};

struct SourceFacts {
  bool found = false;
  bool monitor = false;
  std::string name;
  std::optional<std::string> description;
  pa_sample_spec spec{};
  pa_channel_map map{};
};

// The callback data of one query. out has lost its type, so each callback must cast it back to
// exactly the type whose address its function stored there.
struct QueryState {
  PulseConnection* connection;
  void* out;
};

// An unknown name is not an error here: the answer then comes back with found still false, and the
// caller decides what that means. Only a lost connection gives an error.
[[nodiscard]] std::expected<SourceFacts, std::string> source_facts(PulseConnection& c,
                                                                   const std::string& name) {
  SourceFacts facts;
  QueryState q{&c, &facts};
  PulseConnection::Lock lock(c);
  auto* op = pa_context_get_source_info_by_name(
      c.context(), name.c_str(),
      [](pa_context*, const pa_source_info* info, int eol, void* raw) {
        auto* query = static_cast<QueryState*>(raw);
        // The callback runs once with the source and eol 0, then once more with a nonzero eol and
        // no info to mark the end. The info lives only during the call, so its fields are copied
        // out.
        if (eol == 0 && info != nullptr) {
          auto* f = static_cast<SourceFacts*>(query->out);
          f->found = true;
          // Told by the server, not by the description, which it words in its own language.
          f->monitor = info->monitor_of_sink != PA_INVALID_INDEX;
          f->name = info->name;
          if (info->description != nullptr) f->description = info->description;
          f->spec = info->sample_spec;
          f->map = info->channel_map;
        }
        query->connection->signal();
      },
      &q);
  // The result is not used, because it can't tell a missing source from a found one. The found
  // flag and the context's state below do that, and facts that arrived before a break are still
  // returned.
  c.await(op);
  if (!facts.found && pa_context_get_state(c.context()) != PA_CONTEXT_READY) {
    return std::unexpected(c.error());
  }
  return facts;
}

struct ServerFacts {
  std::string default_source;
  std::string default_sink;
};

// The names stay empty when the server has no default; the callers test for that before they ask
// further.
[[nodiscard]] std::expected<ServerFacts, std::string> server_facts(PulseConnection& c) {
  ServerFacts facts;
  QueryState q{&c, &facts};
  PulseConnection::Lock lock(c);
  auto* op = pa_context_get_server_info(
      c.context(),
      [](pa_context*, const pa_server_info* info, void* raw) {
        auto* query = static_cast<QueryState*>(raw);
        if (info != nullptr) {
          auto* f = static_cast<ServerFacts*>(query->out);
          if (info->default_source_name != nullptr) f->default_source = info->default_source_name;
          if (info->default_sink_name != nullptr) f->default_sink = info->default_sink_name;
        }
        query->connection->signal();
      },
      &q);
  if (!c.await(op)) return std::unexpected(c.error());
  return facts;
}

// The monitor source of a sink and the sink's own description.
[[nodiscard]] std::expected<std::optional<CaptureDevice>, std::string> sink_monitor(
    PulseConnection& c, const std::string& sink) {
  std::optional<CaptureDevice> out;
  QueryState q{&c, &out};
  PulseConnection::Lock lock(c);
  auto* op = pa_context_get_sink_info_by_name(
      c.context(), sink.c_str(),
      [](pa_context*, const pa_sink_info* info, int eol, void* raw) {
        auto* query = static_cast<QueryState*>(raw);
        if (eol == 0 && info != nullptr && info->monitor_source_name != nullptr) {
          auto* o = static_cast<std::optional<CaptureDevice>*>(query->out);
          *o = CaptureDevice{info->monitor_source_name,
                             info->description != nullptr ? info->description : info->name};
        }
        query->connection->signal();
      },
      &q);
  c.await(op);
  if (!out && pa_context_get_state(c.context()) != PA_CONTEXT_READY) {
    return std::unexpected(c.error());
  }
  return out;
}

// What the capture asks of the server for a source of `spec`: its own format when the
// recorder converts it itself, else float samples converted by the server (never resampled).
SampleFormat capture_format(pa_sample_format_t f) {
  return f == PA_SAMPLE_S16NE ? SampleFormat::I16 : SampleFormat::F32;
}

class PulseStream final : public CaptureStream {
 public:
  // Opens a stream that is connected but corked, so no data flows before play(). Failures up to
  // that point come back as the return value; later ones go to on_error. Both callbacks run on the
  // loop thread with its lock held, so they must not destroy the stream or call play() or pause().
  [[nodiscard]] static std::expected<std::unique_ptr<CaptureStream>, std::string> open(
      const CaptureDevice& device, const DeviceConfig& config, DataCallback on_data,
      ErrorCallback on_error) {
    pa_sample_spec spec{};
    switch (config.format) {
      case SampleFormat::I16:
        spec.format = PA_SAMPLE_S16NE;
        break;
      case SampleFormat::F32:
        spec.format = PA_SAMPLE_FLOAT32NE;
        break;
      default:
        return std::unexpected(std::string("Unsupported sample format"));
    }
    spec.rate = config.sample_rate;
    spec.channels = static_cast<std::uint8_t>(config.channels);
    // Turns away a rate or channel count of zero, among others, before a connection is spent on
    // it.
    if (!pa_sample_spec_valid(&spec))
      return std::unexpected(std::string(pa_strerror(PA_ERR_INVALID)));

    auto connection = PulseConnection::open();
    if (!connection) return std::unexpected(connection.error());
    // The device's own channel order, so that nothing is remixed.
    auto facts = source_facts(**connection, device.id);
    if (!facts) return std::unexpected(facts.error());
    if (!facts->found) return std::unexpected(std::string(pa_strerror(PA_ERR_NOENTITY)));
    pa_channel_map map = facts->map;
    // A map must have as many channels as the spec. If the config asks for 1 channel of a stereo
    // source, the source's two-entry map can't be used and a default one for 1 channel takes its
    // place.
    if (map.channels != spec.channels)
      pa_channel_map_init_auto(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);

    std::unique_ptr<PulseStream> s(new PulseStream());
    s->connection_ = std::move(*connection);
    s->on_data_ = std::move(on_data);
    s->on_error_ = std::move(on_error);
    s->sample_bytes_ = pa_sample_size(&spec);
    PulseStream* self = s.get();

    // Declared after s, so on an error return the lock is free again before the destructor of s
    // takes it and closes the connection.
    PulseConnection::Lock lock(*s->connection_);
    s->connection_->set_on_failure([self] { self->report_failure(); });
    s->stream_ = pa_stream_new(s->connection_->context(), "recording", &spec, &map);
    if (s->stream_ == nullptr) return std::unexpected(s->connection_->error());
    // Both callbacks are in place before the connect, so no state change can pass without waking
    // the wait below.
    pa_stream_set_state_callback(s->stream_, &PulseStream::on_state, self);
    pa_stream_set_read_callback(s->stream_, &PulseStream::on_read, self);
    pa_buffer_attr attr;
    // The value -1 leaves a field to the server. tlength, prebuf and minreq matter only for
    // playback; fragsize is the one that shapes a recording.
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(-1);
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    // The size of one delivery in bytes: 960 frames of stereo F32 at 8 bytes a frame give 7680.
    // With buffer_frames at 0, the bytes of 20 ms are taken instead, which at 48000 Hz is the same
    // 7680.
    attr.fragsize = static_cast<std::uint32_t>(config.buffer_frames > 0
                                                   ? config.buffer_frames * pa_frame_size(&spec)
                                                   : pa_usec_to_bytes(kBufferUsec, &spec));
    // Never moved: the server would move a stream whose device goes onto whatever default is
    // left, a monitor included; the recorder picks the next device itself.
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(s->stream_, device.id.c_str(), &attr, flags) < 0) {
      return std::unexpected(s->connection_->error());
    }
    for (;;) {
      const pa_stream_state_t state = pa_stream_get_state(s->stream_);
      if (state == PA_STREAM_READY) break;
      if (!PA_STREAM_IS_GOOD(state)) return std::unexpected(s->connection_->error());
      pa_threaded_mainloop_wait(s->connection_->loop());
    }
    // From here on nobody waits for a return value, so report_failure starts to pass failures on.
    s->ready_ = true;
    return std::unique_ptr<CaptureStream>(std::move(s));
  }

  ~PulseStream() override {
    if (connection_) {
      PulseConnection::Lock lock(*connection_);
      // The loop thread holds the lock while it runs callbacks, so none is under way here, and
      // with all three cleared none can reach this object later.
      connection_->set_on_failure(nullptr);
      if (stream_ != nullptr) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
      }
    }
    // Outside the block above, because closing the connection joins the loop thread and the lock
    // has to be free for that.
    connection_.reset();
  }

  [[nodiscard]] std::expected<void, std::string> play() override { return cork(false); }
  [[nodiscard]] std::expected<void, std::string> pause() override { return cork(true); }

 private:
  PulseStream() = default;

  // Waits for the server's answer, so a success means that the stream really has stopped or
  // started. Outcome lives on this stack and is reached by the callback, which await() makes sure
  // has run or been cancelled.
  [[nodiscard]] std::expected<void, std::string> cork(bool paused) {
    PulseConnection::Lock lock(*connection_);
    struct Outcome {
      PulseConnection* c;
      int success = 0;
    } outcome{connection_.get()};
    auto* op = pa_stream_cork(
        stream_, paused ? 1 : 0,
        [](pa_stream*, int success, void* raw) {
          auto* o = static_cast<Outcome*>(raw);
          o->success = success;
          o->c->signal();
        },
        &outcome);
    // Two failures are told apart from success here: the request never finished, or it finished
    // and the server refused it.
    if (!connection_->await(op) || !outcome.success) return std::unexpected(connection_->error());
    return {};
  }

  // Reached both from the stream's own state and from the connection's failure, so the loss of a
  // server can lead here by either path.
  void report_failure() {
    if (ready_ && on_error_) on_error_(connection_->error());
  }

  static void on_state(pa_stream* stream, void* raw) {
    auto* self = static_cast<PulseStream*>(raw);
    if (pa_stream_get_state(stream) == PA_STREAM_FAILED) self->report_failure();
    self->connection_->signal();
  }

  // Hands over every readable fragment; a hole in the stream becomes silence, so the file's
  // timeline stays whole.
  static void on_read(pa_stream* stream, std::size_t, void* raw) {
    auto* self = static_cast<PulseStream*>(raw);
    while (pa_stream_readable_size(stream) > 0) {
      const void* data = nullptr;
      std::size_t bytes = 0;
      if (pa_stream_peek(stream, &data, &bytes) < 0) {
        if (self->on_error_) self->on_error_(self->connection_->error());
        return;
      }
      // Nothing is buffered, so there is no fragment to drop either.
      if (bytes == 0) return;
      if (data == nullptr) {
        // All-zero bytes are silence in both formats, 16-bit and float. The buffer is a member, so
        // its memory is reused from one hole to the next.
        self->silence_.assign(bytes, 0);
        data = self->silence_.data();
      }
      // Counts samples over all channels, not frames: 7680 bytes of stereo F32 are 1920 samples,
      // or 960 frames. The data is valid only until the drop below, so the callback has to use or
      // copy it before it returns.
      if (self->on_data_) self->on_data_(data, bytes / self->sample_bytes_);
      // Removes the fragment just peeked, holes included; without it the next peek would return
      // the same one again.
      pa_stream_drop(stream);
    }
  }

  std::unique_ptr<PulseConnection> connection_;
  pa_stream* stream_ = nullptr;
  DataCallback on_data_;
  ErrorCallback on_error_;
  std::size_t sample_bytes_ = 4;
  bool ready_ = false;
  std::vector<std::uint8_t> silence_;
};

// Subscribes to the server's own events on a connection of its own. Only what can change which
// device is the default reaches the callback: a device coming or going and a server change (a
// new default); a device's own changes (volume, state) do not.
class PulseWatch final : public DeviceWatch {
 public:
  // on_change is called without a test for empty, so it must be set. It runs on the loop thread
  // with the lock held and must not destroy the watch.
  [[nodiscard]] static std::expected<std::unique_ptr<DeviceWatch>, std::string> open(
      DeviceChangeCallback on_change) {
    auto connection = PulseConnection::open();
    if (!connection) return std::unexpected(connection.error());
    std::unique_ptr<PulseWatch> w(new PulseWatch());
    w->connection_ = std::move(*connection);
    w->on_change_ = std::move(on_change);
    PulseWatch* self = w.get();

    PulseConnection::Lock lock(*w->connection_);
    // A lost connection counts as a change too, so the owner looks at the devices again instead of
    // waiting for events that can no longer come.
    w->connection_->set_on_failure([self] { self->on_change_(); });
    // Set before subscribing, so that the first event already finds its receiver.
    pa_context_set_subscribe_callback(w->connection_->context(), &PulseWatch::on_event, self);
    struct Outcome {
      PulseConnection* c;
      int success = 0;
    } outcome{w->connection_.get()};
    const auto mask = static_cast<pa_subscription_mask_t>(
        PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE);
    auto* op = pa_context_subscribe(
        w->connection_->context(), mask,
        [](pa_context*, int success, void* raw) {
          auto* o = static_cast<Outcome*>(raw);
          o->success = success;
          o->c->signal();
        },
        &outcome);
    if (!w->connection_->await(op) || !outcome.success) {
      return std::unexpected(w->connection_->error());
    }
    return std::unique_ptr<DeviceWatch>(std::move(w));
  }

  ~PulseWatch() override {
    if (connection_) {
      PulseConnection::Lock lock(*connection_);
      connection_->set_on_failure(nullptr);
      pa_context_set_subscribe_callback(connection_->context(), nullptr, nullptr);
    }
    connection_.reset();
  }

 private:
  PulseWatch() = default;

  static void on_event(pa_context*, pa_subscription_event_type_t event, std::uint32_t, void* raw) {
    auto* self = static_cast<PulseWatch*>(raw);
    const auto facility = event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const auto type = event & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    // A sink that appears or goes passes by its type, and a new default passes by its facility,
    // although its type is a change. A volume step on a sink is a change of another facility and
    // is dropped.
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER || type != PA_SUBSCRIPTION_EVENT_CHANGE) {
      self->on_change_();
    }
  }

  std::unique_ptr<PulseConnection> connection_;
  DeviceChangeCallback on_change_;
};

// The default source as a microphone: nothing when there is none or when it is a monitor.
[[nodiscard]] std::expected<std::optional<SourceFacts>, std::string> default_microphone(
    PulseConnection& c, const ServerFacts& server) {
  // Without a default there is no name to ask for, so the server is not queried.
  if (server.default_source.empty()) return std::optional<SourceFacts>{};
  auto facts = source_facts(c, server.default_source);
  if (!facts) return std::unexpected(facts.error());
  if (!facts->found || facts->monitor) return std::optional<SourceFacts>{};
  return std::optional<SourceFacts>(std::move(*facts));
}

CaptureDevice device_of(const SourceFacts& facts) {
  // A source without a description is shown under its name.
  return CaptureDevice{facts.name, facts.description.value_or(facts.name)};
}

[[nodiscard]] std::expected<std::optional<CaptureDevice>, std::string> default_sink_monitor(
    PulseConnection& c, const ServerFacts& server) {
  if (server.default_sink.empty()) return std::optional<CaptureDevice>{};
  return sink_monitor(c, server.default_sink);
}

// The source's own format, which the stream records in.
DeviceConfig config_from(const SourceFacts& facts) {
  DeviceConfig config;
  config.format = capture_format(facts.spec.format);
  config.channels = facts.spec.channels;
  config.sample_rate = facts.spec.rate;
  // Frames in 20 ms, rounded down: 48000 Hz gives 48000 * 20000 / 1000000 = 960, and 44100 Hz
  // gives 882.
  config.buffer_frames = static_cast<std::uint32_t>(static_cast<std::uint64_t>(facts.spec.rate) *
                                                    kBufferUsec / PA_USEC_PER_SEC);
  return config;
}

[[nodiscard]] std::expected<DeviceConfig, std::string> config_of(PulseConnection& c,
                                                                 const std::string& source) {
  auto facts = source_facts(c, source);
  if (!facts) return std::unexpected(facts.error());
  // Here a missing source is an error, unlike in source_facts: the caller named a device it
  // expects to exist, and there is no format to return without it.
  if (!facts->found) return std::unexpected(std::string(pa_strerror(PA_ERR_NOENTITY)));
  return config_from(*facts);
}

// Keeps no state of its own: each query opens a connection and closes it on return, and streams
// and watches own theirs.
class PulseCapture final : public AudioCapture {
 public:
  [[nodiscard]] std::expected<std::optional<CaptureDevice>, std::string> default_input_device()
      override {
    auto c = PulseConnection::open();
    if (!c) return std::unexpected(c.error());
    auto server = server_facts(**c);
    if (!server) return std::unexpected(server.error());
    auto mic = default_microphone(**c, *server);
    if (!mic) return std::unexpected(mic.error());
    if (!*mic) return std::optional<CaptureDevice>{};
    return std::optional<CaptureDevice>(device_of(**mic));
  }

  [[nodiscard]] std::expected<std::optional<CaptureDevice>, std::string> default_output_device()
      override {
    auto c = PulseConnection::open();
    if (!c) return std::unexpected(c.error());
    auto server = server_facts(**c);
    if (!server) return std::unexpected(server.error());
    return default_sink_monitor(**c, *server);
  }

  [[nodiscard]] std::expected<DeviceConfig, std::string> default_config(
      const CaptureDevice& device) override {
    auto c = PulseConnection::open();
    if (!c) return std::unexpected(c.error());
    return config_of(**c, device.id);
  }

  // One connection for what a start asks first; each question on its own connection took four
  // connections (a thread and a handshake with the server each) before the start could go on.
  [[nodiscard]] std::expected<CaptureDefaults, std::string> capture_defaults() override {
    auto c = PulseConnection::open();
    if (!c) return std::unexpected(c.error());
    auto server = server_facts(**c);
    if (!server) return std::unexpected(server.error());
    CaptureDefaults out;
    auto mic = default_microphone(**c, *server);
    if (!mic) return std::unexpected(mic.error());
    // Without a microphone both halves stay empty and the sink is not asked about at all.
    if (!*mic) return out;
    auto monitor = default_sink_monitor(**c, *server);
    if (!monitor) return std::unexpected(monitor.error());
    out.input = ConfiguredDevice{device_of(**mic), config_from(**mic)};
    // A microphone without a loopback is a valid answer, with output left unset. A query that
    // fails, by contrast, fails the whole call, even when the microphone is already known.
    if (!*monitor) return out;
    auto output_config = config_of(**c, (*monitor)->id);
    if (!output_config) return std::unexpected(output_config.error());
    out.output = ConfiguredDevice{std::move(**monitor), *output_config};
    return out;
  }

  [[nodiscard]] std::expected<std::vector<InputDevice>, std::string> input_devices() override {
    auto c = PulseConnection::open();
    if (!c) return std::unexpected(c.error());
    auto server = server_facts(**c);
    if (!server) return std::unexpected(server.error());
    std::vector<InputDevice> devices;
    QueryState q{c->get(), &devices};
    // Taken only after server_facts has released its own lock, and declared after c so that it is
    // released before the connection closes.
    PulseConnection::Lock lock(**c);
    auto* op = pa_context_get_source_info_list(
        (*c)->context(),
        [](pa_context*, const pa_source_info* info, int eol, void* raw) {
          auto* query = static_cast<QueryState*>(raw);
          // Runs once for each source, then a last time with a nonzero eol, which adds nothing.
          if (eol == 0 && info != nullptr) {
            auto* out = static_cast<std::vector<InputDevice>*>(query->out);
            InputDevice device{info->name != nullptr ? info->name : "", std::nullopt};
            if (info->description != nullptr) device.name = info->description;
            // Told by the server, not by the description, which it words in its own language.
            device.monitor = info->monitor_of_sink != PA_INVALID_INDEX;
            out->push_back(std::move(device));
          }
          query->connection->signal();
        },
        &q);
    // A break halfway through discards what has arrived, so a list cut short by it is not mistaken
    // for a full one.
    if (!(*c)->await(op)) return std::unexpected((*c)->error());
    for (auto& device : devices) {
      // The test for empty keeps a source without a name, stored above as an empty string, from
      // matching a server that has no default.
      device.default_input = !server->default_source.empty() && device.id == server->default_source;
    }
    return devices;
  }

  [[nodiscard]] std::expected<std::unique_ptr<CaptureStream>, std::string> open_stream(
      const CaptureDevice& device, const DeviceConfig& config, DataCallback on_data,
      ErrorCallback on_error) override {
    return PulseStream::open(device, config, std::move(on_data), std::move(on_error));
  }

  [[nodiscard]] std::expected<std::unique_ptr<DeviceWatch>, std::string> watch_devices(
      DeviceChangeCallback on_change) override {
    return PulseWatch::open(std::move(on_change));
  }
};

}  // namespace

// Does not contact the server, so it succeeds without one; the first method call reports a missing
// server.
std::unique_ptr<AudioCapture> make_audio_capture() {
  return std::make_unique<PulseCapture>();
}

}  // namespace quorvel::platform

// The updater service: check the feed, download and verify a release, replace the program.
// Progress reaches the page as "updater://progress" events. The waits on the feed run on the
// network client's own thread, never on a worker of the command pool; only the verification and
// the replacement, which end by themselves, run on the pool.
#include <charconv>

#include "base/log.hpp"
#include "base/runtime.hpp"
#include "framework/services/https.hpp"
#include "framework/services/service_call.hpp"
#include "framework/services/updater_signature.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::updater";
constexpr std::string_view kProgressEvent = "updater://progress";
constexpr std::string_view kBeingInstalled =
    "an update is being installed; no check runs until it has finished";
constexpr std::string_view kDropped = "the update was dropped as the program ends";
// Test suites point the updater at a feed and a key of their own, and shorten its waits (in
// whole seconds); unset, the configuration holds.
constexpr const char* kFeedVariable = "QUORVEL_UPDATE_FEED";
constexpr const char* kPubkeyVariable = "QUORVEL_UPDATE_PUBKEY";
constexpr const char* kWaitVariable = "QUORVEL_UPDATE_WAIT_SECONDS";

std::vector<std::string> endpoints(const AppConfig& config) {
  if (auto feed = test_override(kFeedVariable)) return {*feed};
  return config.services.updater.endpoints;
}

std::string pubkey(const AppConfig& config) {
  if (auto key = test_override(kPubkeyVariable)) return *key;
  return config.services.updater.pubkey;
}

UpdateLimits limits(const AppConfig& config) {
  UpdateLimits limits{.max_download_bytes = config.services.updater.max_download_bytes};
  if (auto text = test_override(kWaitVariable)) {
    unsigned seconds = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    if (ec == std::errc() && end == text->data() + text->size() && seconds > 0) {
      limits.wait = std::chrono::seconds(seconds);
    }
  }
  return limits;
}

void emit_progress(EventSink& app, const Json& payload) {
  if (auto sent = app.emit_json(kProgressEvent, payload); !sent) {
    logging::debug(kTarget, "progress not delivered", {{"error", sent.error()}});
  }
}

[[nodiscard]] CommandOutcome checked(
    ServiceCall& call, std::expected<std::optional<ReleaseInfo>, std::string> release) {
  if (!release) {
    logging::warn(kTarget, "update check failed", {{"error", release.error()}});
    return std::unexpected(release.error());
  }
  const auto& config = call.host->config();
  auto& s = call.state->updater;
  std::lock_guard lock(s.mutex);
  // An install that began while this check ran keeps what it is installing.
  if (s.installing) return std::unexpected(std::string(kBeingInstalled));
  s.offered = *release;
  if (!*release) return json_null();
  const auto& r = **release;
  OrderedJson answer{{"version", r.version},
                     {"currentVersion", config.version},
                     {"date", r.date ? OrderedJson(*r.date) : OrderedJson(nullptr)},
                     {"body", r.notes}};
  return to_json_text(answer);
}

void check(ServiceCallPtr call) {
  auto& s = call->state->updater;
  {
    std::lock_guard lock(s.mutex);
    if (s.installing) return call->reject(std::string(kBeingInstalled));
  }
  const auto& config = call->host->config();
  fetch_release(endpoints(config), config.version, machine_arch(), limits(config).wait,
                [call](std::expected<std::optional<ReleaseInfo>, std::string> release) {
                  call->answer(guarded(*call, [&] { return checked(*call, std::move(release)); }));
                });
}

// One download or install from its start to its answer. The mark of an install under way is
// dropped, and the new file removed unless it was kept or installed, before the answer goes
// out, so that a call made on the answer finds the updater ready.
class InstallJob {
 public:
  InstallJob(ServiceCallPtr call, ReleaseInfo release)
      : call_(std::move(call)), release_(std::move(release)) {}
  InstallJob(const InstallJob&) = delete;
  InstallJob& operator=(const InstallJob&) = delete;
  // A job dropped unanswered (a panic on its way) still answers and frees the updater.
  ~InstallJob() {
    if (call_) finish(std::unexpected(internal_error_text(call_->call.name)));
  }

  ServiceCall& call() const { return *call_; }
  UpdaterState& updater() const { return call_->state->updater; }
  const ReleaseInfo& release() const { return release_; }
  bool download_only() const { return call_->op == "download"; }

  // Makes `file` the new program under way, unless the program is exiting.
  [[nodiscard]] std::expected<void, std::string> hold(platform::TemporaryFile file) {
    auto& s = updater();
    std::lock_guard held(s.file_mutex);
    if (s.ended) return std::unexpected(std::string(kDropped));
    s.file = std::move(file);
    return {};
  }

  void finish(CommandOutcome outcome) {
    auto& s = updater();
    {
      std::lock_guard held(s.file_mutex);
      s.file.reset();
    }
    {
      std::lock_guard lock(s.mutex);
      s.installing = false;
    }
    std::exchange(call_, nullptr)->answer(std::move(outcome));
  }

  std::filesystem::path target;

 private:
  ServiceCallPtr call_;
  ReleaseInfo release_;
};

using JobPtr = std::shared_ptr<InstallJob>;

[[nodiscard]] CommandOutcome install_file(InstallJob& job) {
  auto& s = job.updater();
  {
    // Held through the rename, so that an exit meanwhile finds the new program in place.
    std::lock_guard held(s.file_mutex);
    if (!s.file) return std::unexpected(std::string(kDropped));
    auto replaced = replace_program_file(job.target, std::move(*s.file));
    s.file.reset();
    if (!replaced) return std::unexpected(replaced.error());
  }
  logging::info(kTarget, "update installed; it runs from the next start",
                {{"version", job.release().version}, {"path", job.target.string()}});
  emit_progress(job.call().app(), Json{{"event", "Finished"}});
  std::lock_guard lock(s.mutex);
  s.offered.reset();
  return json_null();
}

// Verifies the downloaded file against the configured key and the offered version, then keeps
// it for a later install or installs it.
[[nodiscard]] CommandOutcome verify_and_install(InstallJob& job, const UpdatePublicKey& key) {
  const ReleaseInfo& release = job.release();
  auto& s = job.updater();
  {
    std::lock_guard held(s.file_mutex);
    if (!s.file) return std::unexpected(std::string(kDropped));
    auto verified = verify_update_signature(s.file->fd(), release.signature, key);
    auto named = verified ? check_signed_version(verified->trusted_comment, release.version)
                          : std::expected<void, std::string>(std::unexpected(verified.error()));
    if (!named) {
      logging::error(kTarget, "an update was refused",
                     {{"error", named.error()}, {"version", release.version}});
      return std::unexpected(named.error());
    }
    if (job.download_only()) {
      std::lock_guard lock(s.mutex);
      s.downloaded = DownloadedUpdate{release, job.target, std::move(*s.file)};
      s.file.reset();
      return json_null();
    }
  }
  return install_file(job);
}

// Downloads the offered release into a file beside the program; verification and the install
// follow on the pool.
void download(const JobPtr& job) {
  const auto& config = job->call().host->config();
  auto key = parse_update_public_key(pubkey(config));
  if (!key) return job->finish(std::unexpected(key.error()));
  auto target =
      job->call().state->program_file
          ? std::expected<std::filesystem::path, std::string>(*job->call().state->program_file)
          : running_program_file();
  if (!target) return job->finish(std::unexpected(target.error()));
  auto file = create_update_file(*target);
  if (!file) return job->finish(std::unexpected(file.error()));
  job->target = *target;
  if (auto held = job->hold(std::move(*file)); !held) {
    return job->finish(std::unexpected(held.error()));
  }

  EventSinkPtr app = job->call().call.app;
  DownloadProgress events{
      .started =
          [app](std::optional<std::uint64_t> length) {
            emit_progress(*app,
                          Json{{"event", "Started"},
                               {"data", {{"contentLength", length ? Json(*length) : Json()}}}});
          },
      .progress =
          [app](std::uint64_t chunk) {
            emit_progress(*app, Json{{"event", "Progress"}, {"data", {{"chunkLength", chunk}}}});
          },
      .write = [job](std::span<const std::uint8_t> bytes) -> std::expected<void, std::string> {
        auto& s = job->updater();
        std::lock_guard held(s.file_mutex);
        if (!s.file) return std::unexpected(std::string(kDropped));
        return write_update_file(*s.file, bytes);
      }};
  download_release(
      job->release().url, limits(config), std::move(events),
      [job, key = *key](std::expected<void, std::string> downloaded) {
        if (!downloaded) {
          logging::warn(kTarget, "update download failed", {{"error", downloaded.error()}});
          return job->finish(std::unexpected(downloaded.error()));
        }
        runtime::spawn([job, key] {
          job->finish(guarded(job->call(), [&] { return verify_and_install(*job, key); }));
        });
      });
}

void install_flow(ServiceCallPtr call) {
  auto& s = call->state->updater;
  std::optional<ReleaseInfo> release;
  std::optional<DownloadedUpdate> downloaded;
  {
    std::lock_guard lock(s.mutex);
    if (s.installing) return call->reject("an update is already being installed");
    if (call->op == "install") {
      if (!s.downloaded) return call->reject("no update has been downloaded; download it first");
      downloaded = std::move(s.downloaded);
      s.downloaded.reset();
      release = downloaded->release;
    } else {
      if (!s.offered) return call->reject("no update is available; check for updates first");
      release = *s.offered;
    }
    s.installing = true;
  }
  auto job = std::make_shared<InstallJob>(std::move(call), std::move(*release));
  // Making the file beside the program is disk work: on the pool, not on the caller's thread.
  if (!downloaded) return runtime::spawn([job] { download(job); });
  job->target = downloaded->target;
  if (auto held = job->hold(std::move(downloaded->file)); !held) {
    return job->finish(std::unexpected(held.error()));
  }
  runtime::spawn([job] { job->finish(guarded(job->call(), [&] { return install_file(*job); })); });
}

}  // namespace

void drop_update_files(UpdaterState& s) {
  {
    std::lock_guard held(s.file_mutex);
    s.ended = true;
    s.file.reset();
  }
  // After the file under way: a verification that ends meanwhile hands its file on to here.
  std::lock_guard lock(s.mutex);
  s.downloaded.reset();
}

void handle_updater(ServiceCallPtr call) {
  if (call->op == "check") return check(std::move(call));
  install_flow(std::move(call));
}

}  // namespace quorvel::framework::services

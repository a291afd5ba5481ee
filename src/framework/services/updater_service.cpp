// The updater service: check the feed, download and verify a release, replace the program.
// Progress reaches the page as "updater://progress" events.
#include "base/log.hpp"
#include "framework/services/https.hpp"
#include "framework/services/service_call.hpp"
#include "framework/services/updater_signature.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::updater";
constexpr std::string_view kProgressEvent = "updater://progress";
// Test suites point the updater at a feed and a key of their own; unset, the configuration holds.
constexpr const char* kFeedVariable = "QUORVEL_UPDATE_FEED";
constexpr const char* kPubkeyVariable = "QUORVEL_UPDATE_PUBKEY";

std::vector<std::string> endpoints(const AppConfig& config) {
  if (auto feed = test_override(kFeedVariable)) return {*feed};
  return config.services.updater.endpoints;
}

std::string pubkey(const AppConfig& config) {
  if (auto key = test_override(kPubkeyVariable)) return *key;
  return config.services.updater.pubkey;
}

void emit_progress(EventSink& app, const Json& payload) {
  if (auto sent = app.emit_json(kProgressEvent, payload); !sent) {
    logging::debug(kTarget, "progress not delivered", {{"error", sent.error()}});
  }
}

// Marks an install under way for as long as it lives.
class InstallGuard {
 public:
  explicit InstallGuard(UpdaterState& s) : s_(s) {}
  ~InstallGuard() {
    std::lock_guard lock(s_.mutex);
    s_.installing = false;
  }

 private:
  UpdaterState& s_;
};

[[nodiscard]] CommandOutcome check(ServiceCall& call) {
  auto& s = call.state->updater;
  {
    std::lock_guard lock(s.mutex);
    if (s.installing) {
      return std::unexpected(
          std::string("an update is being installed; no check runs until it has finished"));
    }
  }
  const auto& config = call.host->config();
  auto release = fetch_release(endpoints(config), config.version, machine_arch());
  if (!release) {
    logging::warn(kTarget, "update check failed", {{"error", release.error()}});
    return std::unexpected(release.error());
  }
  std::lock_guard lock(s.mutex);
  // An install that began while this check ran keeps what it is installing.
  if (s.installing) {
    return std::unexpected(
        std::string("an update is being installed; no check runs until it has finished"));
  }
  s.offered = *release;
  if (!*release) return json_null();
  const auto& r = **release;
  OrderedJson answer{{"version", r.version},
                     {"currentVersion", config.version},
                     {"date", r.date ? OrderedJson(*r.date) : OrderedJson(nullptr)},
                     {"body", r.notes}};
  return to_json_text(answer);
}

// Downloads the offered release and verifies the bytes against the configured key.
[[nodiscard]] std::expected<std::pair<ReleaseInfo, std::vector<std::uint8_t>>, std::string>
download_verified(ServiceCall& call, const ReleaseInfo& release) {
  auto key = parse_update_public_key(pubkey(call.host->config()));
  if (!key) return std::unexpected(key.error());
  EventSink& app = call.app();
  DownloadProgress events{
      .started =
          [&app](std::optional<std::uint64_t> length) {
            emit_progress(app,
                          Json{{"event", "Started"},
                               {"data", {{"contentLength", length ? Json(*length) : Json()}}}});
          },
      .progress =
          [&app](std::uint64_t chunk) {
            emit_progress(app, Json{{"event", "Progress"}, {"data", {{"chunkLength", chunk}}}});
          }};
  auto bytes = download_release(release.url, events);
  if (!bytes) return std::unexpected(bytes.error());
  auto verified = verify_update_signature(*bytes, release.signature, *key);
  if (!verified) {
    logging::error(kTarget, "an update was refused",
                   {{"error", verified.error()}, {"version", release.version}});
    return std::unexpected(verified.error());
  }
  return std::pair{release, std::move(*bytes)};
}

[[nodiscard]] std::expected<void, std::string> install_bytes(
    ServiceCall& call, const ReleaseInfo& release, const std::vector<std::uint8_t>& bytes) {
  auto target = call.state->program_file
                    ? std::expected<std::filesystem::path, std::string>(*call.state->program_file)
                    : running_program_file();
  if (!target) return std::unexpected(target.error());
  auto replaced = replace_program_file(*target, bytes);
  if (!replaced) return replaced;
  logging::info(kTarget, "update installed; it runs from the next start",
                {{"version", release.version}, {"path", target->string()}});
  emit_progress(call.app(), Json{{"event", "Finished"}});
  return {};
}

[[nodiscard]] CommandOutcome install_flow(ServiceCall& call) {
  auto& s = call.state->updater;
  std::optional<ReleaseInfo> release;
  std::vector<std::uint8_t> bytes;
  {
    std::lock_guard lock(s.mutex);
    if (s.installing) return std::unexpected(std::string("an update is already being installed"));
    if (call.op == "install") {
      if (!s.downloaded_release) {
        return std::unexpected(std::string("no update has been downloaded; download it first"));
      }
      release = s.downloaded_release;
      bytes = std::move(s.downloaded_bytes);
      s.downloaded_release.reset();
      s.downloaded_bytes.clear();
    } else {
      if (!s.offered) {
        return std::unexpected(std::string("no update is available; check for updates first"));
      }
      release = *s.offered;
    }
    s.installing = true;
  }
  InstallGuard guard(s);

  if (call.op != "install") {
    auto downloaded = download_verified(call, *release);
    if (!downloaded) return std::unexpected(downloaded.error());
    bytes = std::move(downloaded->second);
    if (call.op == "download") {
      std::lock_guard lock(s.mutex);
      s.downloaded_release = release;
      s.downloaded_bytes = std::move(bytes);
      return json_null();
    }
  }
  auto installed = install_bytes(call, *release, bytes);
  if (!installed) return std::unexpected(installed.error());
  std::lock_guard lock(s.mutex);
  s.offered.reset();
  return json_null();
}

}  // namespace

void handle_updater(ServiceCallPtr call) {
  if (call->op == "check") return run_on_worker(std::move(call), check);
  run_on_worker(std::move(call), install_flow);
}

}  // namespace quorvel::framework::services

#pragma once
// Internal to the services: one permitted call on its way to its operation, the state the
// services share, and the resource table behind the ids that the page holds.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/command.hpp"
#include "framework/config.hpp"
#include "framework/host.hpp"
#include "framework/services/scope.hpp"
#include "framework/services/updater.hpp"
#include "platform/files.hpp"

namespace quorvel::framework::services {

// Something the page addresses by a number: an open file, an HTTP request.
class Resource {
 public:
  virtual ~Resource() = default;
  virtual void close() {}
};

class ResourceTable {
 public:
  std::uint32_t add(std::shared_ptr<Resource> resource);
  std::shared_ptr<Resource> get(std::uint32_t rid) const;
  template <class T>
  std::shared_ptr<T> get_as(std::uint32_t rid) const {
    return std::dynamic_pointer_cast<T>(get(rid));
  }
  // Removes and closes it; false when there was no such resource.
  bool close(std::uint32_t rid);

 private:
  mutable std::mutex m_;
  std::uint32_t next_ = 1;
  std::map<std::uint32_t, std::shared_ptr<Resource>> items_;
};

// A release downloaded and verified, waiting beside the program it replaces.
struct DownloadedUpdate {
  ReleaseInfo release;
  std::filesystem::path target;
  platform::TemporaryFile file;
};

struct UpdaterState {
  std::mutex mutex;
  // A download or install is under way: no check may run, nor a second install.
  bool installing = false;
  std::optional<ReleaseInfo> offered;
  std::optional<DownloadedUpdate> downloaded;
  // The new program of the download or install under way, under a lock of its own: it is
  // written and verified while checks are answered.
  std::mutex file_mutex;
  std::optional<platform::TemporaryFile> file;  // under file_mutex
  bool ended = false;  // under file_mutex: the program is exiting, no new program is kept
};

// At the program's exit: removes the new programs downloaded and not installed (under way or
// waiting for their install), and keeps none made later.
void drop_update_files(UpdaterState& s);

struct ServiceState {
  std::optional<std::filesystem::path> program_file;
  ResourceTable resources;
  UpdaterState updater;
  // Locations the user picked in a file dialog: the file system may reach them this run.
  std::mutex picked_mutex;
  std::vector<std::filesystem::path> picked_paths;
  // The start link goes out on the link event once, when the page first listens to it.
  std::atomic<bool> start_link_delivered{false};
};

struct ServiceCall {
  base::Call call;
  std::string service;
  std::string op;
  const PermissionEntry* permission = nullptr;
  Host* host = nullptr;
  std::shared_ptr<ServiceState> state;

  base::ArgReader reader() const { return base::ArgReader(call.name, call.args); }
  base::EventSink& app() const { return *call.app; }
  void answer(base::CommandOutcome outcome);
  void resolve(base::JsonText value) { call.responder->resolve(std::move(value)); }
  void reject(std::string error) { call.responder->reject(std::move(error)); }
};

using ServiceCallPtr = std::shared_ptr<ServiceCall>;

// The outcome of `body`; a panic inside gives the fixed internal-error text of the call.
[[nodiscard]] base::CommandOutcome guarded(const ServiceCall& call,
                                           const std::function<base::CommandOutcome()>& body);

// Runs `body` on the worker pool and answers with its guarded outcome.
void run_on_worker(ServiceCallPtr call, std::function<base::CommandOutcome(ServiceCall&)> body);

std::string not_supported(std::string_view name);

// The file-system scope of the calling window, with the locations picked in dialogs.
FsScope fs_scope_for(const ServiceCall& call);

// One handler per service; each answers the call exactly once, now or later.
void handle_app(ServiceCallPtr call);
void handle_deep_link(ServiceCallPtr call);
void handle_dialog(ServiceCallPtr call);
void handle_event(ServiceCallPtr call);
void handle_fs(ServiceCallPtr call);
void handle_http(ServiceCallPtr call);
void handle_notification(ServiceCallPtr call);
void handle_opener(ServiceCallPtr call);
void handle_os(ServiceCallPtr call);
void handle_resources(ServiceCallPtr call);
void handle_updater(ServiceCallPtr call);

}  // namespace quorvel::framework::services

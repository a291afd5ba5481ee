#pragma once
// The description the application is built from: identity, windows, the security policy and
// the embedded web assets. Free of toolkit types so the shell can build it anywhere.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::framework {

// The scheme the embedded interface is served from; not the deep-link scheme.
inline constexpr std::string_view kAppScheme = "quorvel-app";
inline constexpr std::string_view kAppOrigin = "quorvel-app://localhost";

// Whether an address belongs to the application's own pages.
inline bool is_app_uri(std::string_view uri) {
  return uri == kAppOrigin ||
         (uri.starts_with(kAppOrigin) && uri.substr(kAppOrigin.size()).starts_with('/'));
}

struct WindowConfig {
  std::string label;
  std::string title;
  std::string url;  // path of the embedded page, e.g. "/index.html"
  int width = 800;
  int height = 600;
};

// One row of a window's permission table: the operations of one platform service that the
// window may call, and the scope their arguments must match (empty: no scope).
struct PermissionEntry {
  std::string window;  // label of the window the row belongs to
  std::string service;
  std::vector<std::string> operations;
  std::vector<std::string> scope;  // patterns: "$HOME/**", "https://*", "mailto:*"...
};

// The largest update download where no setting ("update_max_download_bytes") gives another.
inline constexpr std::uint64_t kDefaultMaxDownloadBytes = 512 * 1024 * 1024;

struct UpdaterSettings {
  std::vector<std::string> endpoints;  // release manifests, tried in order
  // A download announced or received larger than this is refused.
  std::uint64_t max_download_bytes = kDefaultMaxDownloadBytes;
  std::string pubkey;  // minisign public key file, Base64
  std::string windows_install_mode;
  bool active = true;
  bool dialog = false;
};

struct ServiceSettings {
  bool fs_require_literal_leading_dot = true;
  bool opener_require_literal_leading_dot = true;
  UpdaterSettings updater;
};

struct PackageInfo {
  std::string name;
  std::string description;
  std::string authors;
};

// Used only when building or developing; a release serves the embedded assets.
struct BuildSettings {
  std::string dev_url;
  std::string frontend_dist;
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  std::string content_security_policy;
  std::vector<std::string> deep_link_schemes;
  PackageInfo package;
  BuildSettings build;
  std::vector<std::string> icons;
  ServiceSettings services;
  std::vector<PermissionEntry> permissions;
};

// The embedded web interface, keyed by path from the site root ("/index.html").
class AssetStore {
 public:
  virtual ~AssetStore() = default;
  // The file's bytes, or nothing when no such asset exists. The view stays valid for the
  // life of the store.
  virtual std::optional<std::string_view> get(std::string_view path) const = 0;
  virtual std::vector<std::string> paths() const = 0;
  // Hash sources ('sha256-…') of the scripts the policy admits.
  virtual std::vector<std::string> script_hashes() const = 0;
};

struct Context {
  AppConfig config;
  std::shared_ptr<const AssetStore> assets;
};

// The MIME type served for a path, by its extension.
std::string_view mime_type_for(std::string_view path);

}  // namespace quorvel::framework

#include "framework/assets.hpp"

#include <gio/gio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <mutex>

#include "base/json.hpp"

extern "C" GResource* quorvel_web_get_resource(void);
extern "C" const void* quorvel_web_image(gsize* size);

namespace quorvel::framework {
using namespace quorvel::base;
namespace {

constexpr std::string_view kWebPrefix = "/app/quorvel/web/dist";
constexpr const char* kHashesPath = "/app/quorvel/meta/csp-hashes.json";

// Unmaps the pages of the bundle's compressed image; a later lookup maps them again from the
// program file. The kernel maps file pages in whole large folios, so reading one file out would
// otherwise keep megabytes of the image resident for the program's whole life, while what is
// served is the decompressed copy kept below.
void release_image_pages() {
  gsize size = 0;
  const auto begin = reinterpret_cast<std::uintptr_t>(quorvel_web_image(&size));
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
  const std::uintptr_t last = (begin + size) & ~(page - 1);
  // Only whole pages inside the image: the program's other read-only data stays as it is.
  if (last > first) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

class ResourceAssets final : public AssetStore {
 public:
  explicit ResourceAssets(GResource* resource) : resource_(resource) {
    collect(std::string(kWebPrefix));
    if (GBytes* bytes =
            g_resource_lookup_data(resource_, kHashesPath, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr)) {
      gsize size = 0;
      auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
      auto parsed = Json::parse(std::string_view(data, size), nullptr, false);
      if (parsed.is_array()) {
        for (const auto& h : parsed) {
          if (h.is_string()) hashes_.push_back(h.get<std::string>());
        }
      }
      g_bytes_unref(bytes);
    }
    release_image_pages();
  }

  std::optional<std::string_view> get(std::string_view path) const override {
    auto it = files_.find(std::string(path));
    if (it == files_.end()) return std::nullopt;
    std::lock_guard lock(m_);
    if (!it->second) {
      std::string full = std::string(kWebPrefix) + it->first;
      it->second =
          g_resource_lookup_data(resource_, full.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
      release_image_pages();
      if (!it->second) return std::nullopt;
    }
    gsize size = 0;
    auto* data = static_cast<const char*>(g_bytes_get_data(it->second, &size));
    return std::string_view(data ? data : "", size);
  }

  std::vector<std::string> paths() const override {
    std::vector<std::string> out;
    for (const auto& [path, bytes] : files_) out.push_back(path);
    return out;
  }

  std::vector<std::string> script_hashes() const override { return hashes_; }

 private:
  void collect(const std::string& dir) {
    char** children = g_resource_enumerate_children(resource_, dir.c_str(),
                                                    G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (!children) return;
    for (char** c = children; *c; ++c) {
      std::string child = dir + "/" + *c;
      if (!child.empty() && child.back() == '/') {
        child.pop_back();
        collect(child);
      } else {
        files_.emplace(child.substr(kWebPrefix.size()), nullptr);
      }
    }
    g_strfreev(children);
  }

  GResource* resource_;
  mutable std::mutex m_;
  // Decompressed lazily, on the first request for each file, and kept.
  mutable std::map<std::string, GBytes*> files_;
  std::vector<std::string> hashes_;
};

}  // namespace

std::shared_ptr<const AssetStore> embedded_assets() {
  static auto store = std::make_shared<const ResourceAssets>(quorvel_web_get_resource());
  return store;
}

}  // namespace quorvel::framework

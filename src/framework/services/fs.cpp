// The file-system service: existence checks, folders and file writes inside the scope. What it
// makes or opens is reached from the root one folder at a time without following a link, so a
// folder swapped for a link after the check cannot carry it outside.
#include <fcntl.h>

#include <system_error>

#include "framework/services/service_call.hpp"
#include "platform/files.hpp"
#include "platform/user_paths.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;

std::string failed(std::string_view what, const fs::path& path, const std::string& error) {
  return "failed to " + std::string(what) + " " + path.string() + ": " + error;
}

std::string os_error(std::string_view what, const fs::path& path, int err) {
  return failed(what, path, std::error_code(err, std::generic_category()).message());
}

// A folder walked to without following a link, and the name of an entry in it.
struct Entry {
  platform::Folder folder;
  std::string name;
};

// Opens the folder `dir` of the scope-checked `path`. The check resolved every link, so a link met
// on the way was swapped in since: refused as the check refuses a path that leads outside.
[[nodiscard]] std::expected<platform::Folder, std::string> open_folder(
    const fs::path& dir, std::optional<unsigned> create_mode, std::string_view what,
    const fs::path& path, std::string_view requested) {
  auto folder = platform::Folder::open_unlinked(dir, create_mode);
  if (folder) return std::move(*folder);
  if (folder.error() == std::errc::too_many_symbolic_link_levels) {
    return std::unexpected(platform::forbidden_path(requested));
  }
  return std::unexpected(os_error(what, path, folder.error().value()));
}

[[nodiscard]] std::expected<Entry, std::string> open_entry(const fs::path& path,
                                                           std::string_view what,
                                                           std::string_view requested) {
  // "folder/" names the folder itself.
  const fs::path named = path.has_filename() ? path : path.parent_path();
  QV_TRY(auto folder, open_folder(named.parent_path(), std::nullopt, what, path, requested));
  return Entry{std::move(folder), named.filename().string()};
}

std::string_view replace_step_verb(platform::ReplaceStep step) {
  switch (step) {
    case platform::ReplaceStep::create:
    case platform::ReplaceStep::mode:
      return "open";
    case platform::ReplaceStep::write:
    case platform::ReplaceStep::flush:
      return "write";
    case platform::ReplaceStep::close:
      return "close";
    case platform::ReplaceStep::rename:
      break;
  }
  return "replace";
}

// Writes the whole file: an append at its end, anything else as a complete new file renamed over
// the name, so a write that fails (a full disk) leaves the earlier file as it was. A link under
// the name is never written through, and a FIFO planted there is refused rather than waited on.
[[nodiscard]] std::expected<void, std::string> write_file(const fs::path& path,
                                                          std::string_view requested,
                                                          std::span<const std::uint8_t> bytes,
                                                          bool append) {
  QV_TRY(const Entry entry, open_entry(path, "open", requested));
  if (append) {
    auto file = entry.folder.open_for_writing(entry.name, platform::WriteMode::append);
    if (!file) return std::unexpected(failed("open", path, file.error()));
    auto written = file->write_all(bytes);
    if (!written) return std::unexpected(failed("write", path, written.error()));
    if (auto closed = file->close(); !closed) {
      return std::unexpected(failed("close", path, closed.error()));
    }
    return {};
  }
  auto mode = entry.folder.replaced_file_mode(entry.name);
  if (!mode) return std::unexpected(failed("open", path, mode.error()));
  // Hidden beside the target; cut so that its name is never too long where the target's is not.
  // Built by appending: g++ 12 at -O3 misreads `std::string + std::string` as an overlapping
  // copy.
  std::string temporary = ".";
  temporary += std::string_view(entry.name).substr(0, 240);
  temporary += '.';
  auto replaced = entry.folder.replace_file(entry.name, bytes, temporary, *mode);
  if (!replaced) {
    return std::unexpected(
        failed(replace_step_verb(replaced.error().step), path, replaced.error().error.message()));
  }
  return {};
}

class OpenFile final : public Resource {
 public:
  explicit OpenFile(int fd, fs::path path) : file_(fd), path_(std::move(path)) {}
  ~OpenFile() override { close(); }
  void close() override {
    std::lock_guard lock(m_);
    (void)file_.close();
  }
  [[nodiscard]] std::expected<std::size_t, std::string> write(const Bytes& data) {
    std::lock_guard lock(m_);
    if (file_.closed()) return std::unexpected(std::string("the file is closed"));
    auto done = file_.write_all(data);
    if (!done) return std::unexpected(failed("write", path_, done.error()));
    return data.size();
  }

 private:
  std::mutex m_;
  platform::WriteFile file_;
  fs::path path_;
};

struct OpenOptions {
  bool read = false, write = false, append = false, truncate = false, create = false,
       create_new = false;
};

[[nodiscard]] std::expected<OpenOptions, std::string> read_open_options(const ArgReader& reader) {
  OpenOptions o;
  QV_TRY(auto options, reader.optional<Json>("options"));
  if (!options) {
    o.read = true;
    return o;
  }
  if (!options->is_object()) {
    return std::unexpected(invalid_args_text(reader.command(), "options",
                                             invalid_type(*options, "struct OpenOptions")));
  }
  const std::pair<const char*, bool*> keys[] = {
      {"read", &o.read},         {"write", &o.write},   {"append", &o.append},
      {"truncate", &o.truncate}, {"create", &o.create}, {"createNew", &o.create_new}};
  for (const auto& [key, target] : keys) {
    auto it = options->find(key);
    if (it == options->end() || it->is_null()) continue;
    if (!it->is_boolean()) {
      return std::unexpected(
          invalid_args_text(reader.command(), "options", invalid_type(*it, "a boolean")));
    }
    *target = it->get<bool>();
  }
  if (!o.read && !o.write && !o.append) o.read = true;
  return o;
}

[[nodiscard]] CommandOutcome fs_op(ServiceCall& call) {
  auto reader = call.reader();
  QV_TRY(const std::string requested, reader.required<std::string>("path"));
  QV_TRY(const fs::path path, fs_scope_for(call).check(requested));

  if (call.op == "exists") {
    std::error_code ec;
    const bool present = fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
    return to_json_text(Json(present));
  }
  if (call.op == "mkdir") {
    QV_TRY(auto recursive, reader.optional<bool>("recursive"));
    constexpr std::string_view kWhat = "create directory";
    if (recursive.value_or(false)) {
      if (auto made = open_folder(path, 0777, kWhat, path, requested); !made) {
        return std::unexpected(made.error());
      }
      return json_null();
    }
    QV_TRY(const Entry entry, open_entry(path, kWhat, requested));
    if (auto made = entry.folder.make_folder(entry.name, 0755); !made) {
      return std::unexpected(os_error(kWhat, path, made.error().value()));
    }
    return json_null();
  }
  if (call.op == "write_file") {
    QV_TRY(const Bytes contents, reader.required<Bytes>("contents"));
    QV_TRY(auto append, reader.optional<bool>("append"));
    auto done = write_file(path, requested, contents, append.value_or(false));
    if (!done) return std::unexpected(done.error());
    return json_null();
  }
  if (call.op == "write_text_file") {
    QV_TRY(const std::string contents, reader.required<std::string>("contents"));
    QV_TRY(auto append, reader.optional<bool>("append"));
    auto done = write_file(
        path, requested, {reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()},
        append.value_or(false));
    if (!done) return std::unexpected(done.error());
    return json_null();
  }
  if (call.op == "open") {
    QV_TRY(const OpenOptions o, read_open_options(reader));
    int flags = 0;
    const bool writes = o.write || o.append;
    flags |= o.read && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
    if (o.append) flags |= O_APPEND;
    if (o.truncate) flags |= O_TRUNC;
    if (o.create_new) {
      flags |= O_CREAT | O_EXCL;
    } else if (o.create) {
      flags |= O_CREAT;
    }
    QV_TRY(const Entry entry, open_entry(path, "open", requested));
    auto fd = entry.folder.open_file(entry.name, flags, 0644);
    if (!fd) return std::unexpected(failed("open", path, fd.error()));
    const auto rid = call.state->resources.add(std::make_shared<OpenFile>(*fd, path));
    return to_json_text(Json(rid));
  }
  return std::unexpected(not_supported(call.call.name));
}

[[nodiscard]] CommandOutcome fs_write(ServiceCall& call) {
  auto reader = call.reader();
  QV_TRY(const auto rid, reader.required<std::uint32_t>("rid"));
  QV_TRY(const Bytes data, reader.required<Bytes>("data"));
  auto file = call.state->resources.get_as<OpenFile>(rid);
  if (!file) return std::unexpected(std::string("invalid resource id"));
  QV_TRY(const auto written, file->write(data));
  return to_json_text(Json(written));
}

}  // namespace

void handle_fs(ServiceCallPtr call) {
  if (call->op == "write") return run_on_worker(std::move(call), fs_write);
  run_on_worker(std::move(call), fs_op);
}

}  // namespace quorvel::framework::services

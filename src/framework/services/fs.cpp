// The file-system service: existence checks, folders and file writes inside the scope.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "framework/services/service_call.hpp"
#include "platform/files.hpp"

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

// Writes the whole file; a link under the name is never written through, and a FIFO planted
// there is refused rather than waited on.
[[nodiscard]] std::expected<void, std::string> write_file(const fs::path& path,
                                                          const std::uint8_t* data,
                                                          std::size_t size, bool append) {
  auto file = platform::open_for_writing(
      path, append ? platform::WriteMode::append : platform::WriteMode::replace);
  if (!file) return std::unexpected(failed("open", path, file.error()));
  auto written = file->write_all({data, size});
  if (!written) return std::unexpected(failed("write", path, written.error()));
  if (auto closed = file->close(); !closed) {
    return std::unexpected(failed("close", path, closed.error()));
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
    std::error_code ec;
    if (recursive.value_or(false)) {
      fs::create_directories(path, ec);
      if (ec) return std::unexpected(os_error("create directory", path, ec.value()));
    } else if (::mkdir(path.c_str(), 0755) != 0) {
      return std::unexpected(os_error("create directory", path, errno));
    }
    return json_null();
  }
  if (call.op == "write_file") {
    QV_TRY(const Bytes contents, reader.required<Bytes>("contents"));
    QV_TRY(auto append, reader.optional<bool>("append"));
    auto done = write_file(path, contents.data(), contents.size(), append.value_or(false));
    if (!done) return std::unexpected(done.error());
    return json_null();
  }
  if (call.op == "write_text_file") {
    QV_TRY(const std::string contents, reader.required<std::string>("contents"));
    QV_TRY(auto append, reader.optional<bool>("append"));
    auto done = write_file(path, reinterpret_cast<const std::uint8_t*>(contents.data()),
                           contents.size(), append.value_or(false));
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
    auto fd = platform::open_file(path, flags, 0644);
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

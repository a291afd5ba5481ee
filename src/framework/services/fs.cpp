// The file-system service: existence checks, folders and file writes inside the scope.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "framework/services/service_call.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;

std::string os_error(std::string_view what, const fs::path& path, int err) {
  return "failed to " + std::string(what) + " " + path.string() + ": " +
         std::error_code(err, std::generic_category()).message();
}

std::expected<void, std::string> write_all(int fd, const std::uint8_t* data, std::size_t size,
                                           const fs::path& path) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(os_error("write", path, errno));
    }
    done += static_cast<std::size_t>(n);
  }
  return {};
}

// Writes the whole file; the last component is never followed as a symlink, so what was
// checked is what gets written.
std::expected<void, std::string> write_file(const fs::path& path, const std::uint8_t* data,
                                            std::size_t size, bool append) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (append ? O_APPEND : O_TRUNC);
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return std::unexpected(os_error("open", path, errno));
  auto written = write_all(fd, data, size, path);
  if (::close(fd) != 0 && written) return std::unexpected(os_error("close", path, errno));
  return written;
}

class OpenFile final : public Resource {
 public:
  explicit OpenFile(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
  ~OpenFile() override { close(); }
  void close() override {
    std::lock_guard lock(m_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  std::expected<std::size_t, std::string> write(const Bytes& data) {
    std::lock_guard lock(m_);
    if (fd_ < 0) return std::unexpected(std::string("the file is closed"));
    auto done = write_all(fd_, data.data(), data.size(), path_);
    if (!done) return std::unexpected(done.error());
    return data.size();
  }

 private:
  std::mutex m_;
  int fd_;
  fs::path path_;
};

struct OpenOptions {
  bool read = false, write = false, append = false, truncate = false, create = false,
       create_new = false;
};

std::expected<OpenOptions, std::string> read_open_options(const ArgReader& reader) {
  OpenOptions o;
  QV_TRY(auto options, reader.optional<Json>("options"));
  if (!options) {
    o.read = true;
    return o;
  }
  if (!options->is_object()) {
    return std::unexpected("invalid args `options` for command `" + reader.command() +
                           "`: " + invalid_type(*options, "struct OpenOptions"));
  }
  const std::pair<const char*, bool*> keys[] = {
      {"read", &o.read},         {"write", &o.write},   {"append", &o.append},
      {"truncate", &o.truncate}, {"create", &o.create}, {"createNew", &o.create_new}};
  for (const auto& [key, target] : keys) {
    auto it = options->find(key);
    if (it == options->end() || it->is_null()) continue;
    if (!it->is_boolean()) {
      return std::unexpected("invalid args `options` for command `" + reader.command() +
                             "`: " + invalid_type(*it, "a boolean"));
    }
    *target = it->get<bool>();
  }
  if (!o.read && !o.write && !o.append) o.read = true;
  return o;
}

CommandOutcome fs_op(ServiceCall& call) {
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
    int flags = O_CLOEXEC | O_NOFOLLOW;
    const bool writes = o.write || o.append;
    flags |= o.read && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
    if (o.append) flags |= O_APPEND;
    if (o.truncate) flags |= O_TRUNC;
    if (o.create_new) {
      flags |= O_CREAT | O_EXCL;
    } else if (o.create) {
      flags |= O_CREAT;
    }
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return std::unexpected(os_error("open", path, errno));
    const auto rid = call.state->resources.add(std::make_shared<OpenFile>(fd, path));
    return to_json_text(Json(rid));
  }
  return std::unexpected(not_supported(call.call.name));
}

CommandOutcome fs_write(ServiceCall& call) {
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

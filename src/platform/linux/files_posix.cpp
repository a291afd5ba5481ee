#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/files.hpp"

namespace quorvel::platform {
namespace {

std::string system_text(int err) {
  return std::error_code(err, std::generic_category()).message();
}

}  // namespace

WriteFile& WriteFile::operator=(WriteFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

WriteFile::~WriteFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::expected<void, std::string> WriteFile::write_all(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(system_text(errno));
    }
    if (n == 0) return std::unexpected(system_text(EIO));
    done += static_cast<std::size_t>(n);
  }
  return {};
}

std::expected<void, std::string> WriteFile::close() {
  const int fd = std::exchange(fd_, -1);
  if (fd >= 0 && ::close(fd) != 0) return std::unexpected(system_text(errno));
  return {};
}

std::string link_refused_text(const std::filesystem::path& path) {
  return path.string() + " is a link; it is never written through";
}

std::expected<std::filesystem::path, std::string> create_private_folder(
    const std::filesystem::path& parent, std::string_view prefix) {
  std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::unexpected(system_text(errno));
  return std::filesystem::path(pattern);
}

bool names_a_symlink(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::expected<WriteFile, std::string> open_for_writing(const std::filesystem::path& path,
                                                       WriteMode mode) {
  // Never O_TRUNC at open: a second hard link is refused before anything is emptied.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
  if (mode == WriteMode::create_new) flags |= O_EXCL;
  if (mode == WriteMode::append) flags |= O_APPEND;
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    const int err = errno;
    if (err == ELOOP || (err == EEXIST && names_a_symlink(path))) {
      return std::unexpected(link_refused_text(path));
    }
    return std::unexpected(system_text(err));
  }
  WriteFile file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::unexpected(system_text(errno));
  if (S_ISREG(st.st_mode) && st.st_nlink > 1) return std::unexpected(link_refused_text(path));
  if (mode == WriteMode::replace && ::ftruncate(fd, 0) != 0) {
    return std::unexpected(system_text(errno));
  }
  return file;
}

}  // namespace quorvel::platform

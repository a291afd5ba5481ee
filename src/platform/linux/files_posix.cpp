#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <system_error>
#include <utility>

#include "platform/files.hpp"

namespace quorvel::platform {
namespace {

std::string system_text(int err) {
  return std::error_code(err, std::generic_category()).message();
}

// open(2) without following a link and without waiting: opening a FIFO blocks until its other
// end opens, so a FIFO planted under the name could park the caller for good. A FIFO, socket or
// device is refused as ENXIO (what a FIFO without a reader gives); -1 with `err` set on failure.
int open_without_waiting(const std::filesystem::path& path, int flags, mode_t mode, int& err) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
  if (fd < 0) {
    err = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    err = errno;
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    err = ENXIO;
    ::close(fd);
    return -1;
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    err = errno;
    ::close(fd);
    return -1;
  }
  return fd;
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

std::expected<std::uint64_t, std::string> WriteFile::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return std::unexpected(system_text(errno));
  return static_cast<std::uint64_t>(st.st_size);
}

std::expected<void, std::string> WriteFile::truncate(std::uint64_t size) {
  for (;;) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) == 0) return {};
    if (errno != EINTR) return std::unexpected(system_text(errno));
  }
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

std::expected<int, std::string> open_file(const std::filesystem::path& path, int flags,
                                          unsigned mode) {
  int err = 0;
  const int fd = open_without_waiting(path, flags, static_cast<mode_t>(mode), err);
  if (fd < 0) return std::unexpected(system_text(err));
  return fd;
}

std::expected<void, std::string> probe_writable_folder(const std::filesystem::path& folder) {
  static constexpr std::string_view kLetters = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  int err = EEXIST;
  // A taken name (planted, or another check's probe) is passed over for a new one.
  for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
    std::string name(kWriteProbePrefix);
    for (int i = 0; i < 12; ++i) name += kLetters[random() % kLetters.size()];
    const std::filesystem::path probe = folder / name;
    const int fd =
        ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      err = errno;
      continue;
    }
    WriteFile file(fd);
    static constexpr std::uint8_t kBytes[] = {'t', 'e', 's', 't'};
    auto written = file.write_all(kBytes);
    if (auto closed = file.close(); written && !closed) written = std::unexpected(closed.error());
    ::unlink(probe.c_str());
    return written;
  }
  return std::unexpected(system_text(err));
}

std::expected<std::string, SmallFileError> read_small_file(const std::filesystem::path& path,
                                                           std::size_t max_bytes) {
  using Kind = SmallFileError::Kind;
  const auto refused = [&](std::string_view why) {
    return std::unexpected(SmallFileError{Kind::refused, path.string() + std::string(why)});
  };
  const std::string not_regular = " is not a regular file";
  const std::string too_large = " holds more than " + std::to_string(max_bytes) + " bytes";
  int err = 0;
  const int fd = open_without_waiting(path, O_RDONLY, 0, err);
  if (fd < 0) {
    if (err == ENOENT || err == ENOTDIR) {
      return std::unexpected(SmallFileError{Kind::absent, system_text(err)});
    }
    if (err == ELOOP) return refused(" is a link; it is never read through");
    if (err == ENXIO) return refused(not_regular);
    return std::unexpected(SmallFileError{Kind::failed, system_text(err)});
  }
  struct Close {
    int fd;
    ~Close() { ::close(fd); }
  } closing{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    return std::unexpected(SmallFileError{Kind::failed, system_text(errno)});
  }
  if (!S_ISREG(st.st_mode)) return refused(not_regular);
  if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) return refused(too_large);
  // One byte beyond the bound tells a file that grew since fstat.
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t done = 0;
  while (true) {
    if (done == bytes.size()) {
      if (done > max_bytes) return refused(too_large);
      bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(SmallFileError{Kind::failed, system_text(errno)});
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > max_bytes) return refused(too_large);
  bytes.resize(done);
  return bytes;
}

bool names_a_symlink(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::expected<WriteFile, std::string> open_for_writing(const std::filesystem::path& path,
                                                       WriteMode mode) {
  // Never O_TRUNC at open: a second hard link is refused before anything is emptied.
  int flags = O_WRONLY | O_CREAT;
  if (mode == WriteMode::create_new) flags |= O_EXCL;
  if (mode == WriteMode::append) flags |= O_APPEND;
  int err = 0;
  const int fd = open_without_waiting(path, flags, 0644, err);
  if (fd < 0) {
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

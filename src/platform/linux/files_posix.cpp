/*
 * Does file work through POSIX calls: checked opens, complete writes, bounded reads, folder walks
 * that refuse links, and replacement of a file by a renamed temporary. Writing by path and writing
 * inside a Folder share one checked open, which refuses links and files with several names before
 * anything is emptied. A replacement creates the temporary in a folder, fills it and commits it;
 * dropping it at an earlier point deletes it. The classes own their descriptors: -1 means none, a
 * move leaves -1 behind, and the destructor closes what remains.
 */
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

#include "base/helpers.hpp"

namespace quorvel::platform {
namespace {

std::string system_text(int err) {
  return std::error_code(err, std::generic_category()).message();
}

// Writes the whole of `bytes` through `write_some(done)`, which writes what is left after the
// first `done` bytes; goes on after interruptions, and a write that takes nothing is an error.
// Fails with the system's error number.
template <class WriteSome>
[[nodiscard]] std::expected<void, int> write_fully(std::span<const std::uint8_t> bytes,
                                                   WriteSome write_some) {
  std::size_t done = 0;
  // For 10 bytes where the first call takes 4, `done` becomes 4 and the next call is offered the
  // remaining 6. An empty span makes no call and succeeds.
  while (done < bytes.size()) {
    const ssize_t n = write_some(done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(errno);
    }
    // A zero return sets no errno, so EIO stands in for it; retrying instead could loop forever.
    if (n == 0) return std::unexpected(EIO);
    done += static_cast<std::size_t>(n);
  }
  return {};
}

[[nodiscard]] std::expected<void, std::string> with_text(std::expected<void, int> done) {
  if (!done) return std::unexpected(system_text(done.error()));
  return {};
}

// openat(2) of `name` in the folder `dir` (or AT_FDCWD) without following a link and without
// waiting: opening a FIFO blocks until its other end opens, so a FIFO planted under the name could
// park the caller for good. A FIFO, socket or device is refused as ENXIO (what a FIFO without a
// reader gives); -1 with `err` set on failure.
int open_without_waiting(int dir, const char* name, int flags, mode_t mode, int& err) {
  // With O_NONBLOCK a FIFO opened for reading opens at once, and one opened for writing without a
  // reader fails with ENXIO.
  const int fd = ::openat(dir, name, flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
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
  // Still needed after the open succeeds, because a FIFO opened for reading, or one that has a
  // reader, gets this far. Folders pass, so a caller that wants only regular files must check for
  // itself.
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    err = ENXIO;
    ::close(fd);
    return -1;
  }
  // O_NONBLOCK was wanted for the open alone. It is taken off again so that callers get an
  // ordinary blocking descriptor, with the other status flags such as O_APPEND kept.
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    err = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

// A file created for writing gets this, less the umask.
constexpr mode_t kNewFileMode = 0644;

// True when the entry `name` of the folder `dir` is itself a symbolic link.
bool entry_is_link(int dir, const char* name) {
  // Looks at the entry and not at its target; a failed lookup counts as no link.
  struct stat st {};
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// open_for_writing's open of `name` in `dir` with `flags`; `shown` names the file in a refusal.
[[nodiscard]] std::expected<WriteFile, std::string> open_checked_for_writing(
    int dir, const char* name, int flags, const std::filesystem::path& shown) {
  int err = 0;
  const int fd = open_without_waiting(dir, name, flags, kNewFileMode, err);
  if (fd < 0) {
    // O_NOFOLLOW reports a link as ELOOP, but O_CREAT with O_EXCL gives EEXIST for any taken name,
    // links included. Only that second case needs another look at the entry.
    if (err == ELOOP || (err == EEXIST && entry_is_link(dir, name))) {
      return std::unexpected(link_refused_text(shown));
    }
    return std::unexpected(system_text(err));
  }
  // Owns the descriptor from here, so both refusals below close it on return.
  WriteFile file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::unexpected(system_text(errno));
  // A link count of 2 or more means the same data is reachable under another name, which a write
  // here would change as well.
  if (S_ISREG(st.st_mode) && st.st_nlink > 1) return std::unexpected(link_refused_text(shown));
  return file;
}

// Creates a new file `stem` and `letters` random letters or digits in the folder `dir` (or
// AT_FDCWD), never through a link, a taken name passed over for another, open for reading and
// writing: the descriptor with `name` set, or -1 with `err` set.
int create_unique(int dir, std::string_view stem, int letters, mode_t mode, std::string& name,
                  int& err) {
  static constexpr std::string_view kLetters = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  // Starts as EEXIST only to enter the loop. A taken name keeps it going for up to 100 tries, and
  // any other error ends it at once.
  err = EEXIST;
  for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
    name = stem;
    for (int i = 0; i < letters; ++i) name += kLetters[random() % kLetters.size()];
    // O_EXCL makes the test for a free name and its creation one step, so two callers drawing the
    // same name cannot both get it.
    const int fd =
        ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    err = errno;
  }
  return -1;
}

}  // namespace

WriteFile& WriteFile::operator=(WriteFile&& other) noexcept {
  if (this != &other) {
    // The old descriptor is closed before the new one replaces it, or it would leak; its close
    // error is lost, so call close() first where that matters.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

WriteFile::~WriteFile() {
  if (fd_ >= 0) ::close(fd_);
}

// Writes at the descriptor's current position, or at the end of the file in append mode, and moves
// on with each part written.
std::expected<void, std::string> WriteFile::write_all(std::span<const std::uint8_t> bytes) {
  return with_text(write_fully(bytes, [&](std::size_t done) {
    return ::write(fd_, bytes.data() + done, bytes.size() - done);
  }));
}

// Each retry moves the offset along with the data: 8 bytes at offset 100 with 3 taken go on at 103
// with 5 left. pwrite leaves the descriptor's own position alone.
std::expected<void, std::string> WriteFile::write_at(std::span<const std::uint8_t> bytes,
                                                     std::uint64_t offset) {
  return with_text(write_fully(bytes, [&](std::size_t done) {
    return ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                    static_cast<off_t>(offset + done));
  }));
}

std::expected<std::uint64_t, std::string> WriteFile::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return std::unexpected(system_text(errno));
  return static_cast<std::uint64_t>(st.st_size);
}

// Growing the file fills the new part with zeros. The write position does not move either way.
std::expected<void, std::string> WriteFile::truncate(std::uint64_t size) {
  for (;;) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) == 0) return {};
    if (errno != EINTR) return std::unexpected(system_text(errno));
  }
}

std::expected<void, std::string> WriteFile::close() {
  // The field is emptied before closing, so neither a second call nor the destructor closes the
  // number again, even after a failure. Calling it with nothing open succeeds.
  const int fd = std::exchange(fd_, -1);
  if (fd >= 0 && ::close(fd) != 0) return std::unexpected(system_text(errno));
  return {};
}

std::expected<ReadFile, std::string> ReadFile::open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(base::os_error_text(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close may overwrite errno.
    const int e = errno;
    ::close(fd);
    return std::unexpected(base::os_error_text(e));
  }
  // Opening a folder read-only succeeds on POSIX and only a later read would fail, so it is
  // refused here.
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return std::unexpected(base::os_error_text(EISDIR));
  }
  // The size is the one at opening; a file that grows or shrinks later does not update it.
  return ReadFile(fd, static_cast<std::uint64_t>(st.st_size));
}

// Only the descriptor is taken away; the source keeps its size_ but has nothing left to close.
ReadFile::ReadFile(ReadFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

ReadFile& ReadFile::operator=(ReadFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

ReadFile::~ReadFile() {
  if (fd_ >= 0) ::close(fd_);
}

// Makes one successful read, which may return less than `into` holds. Zero means the end of the
// file, unless `into` is empty.
std::expected<std::size_t, int> read_some(int fd, std::span<char> into) {
  ssize_t got;
  do {
    got = ::read(fd, into.data(), into.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) return std::unexpected(errno);
  return static_cast<std::size_t>(got);
}

// Like read_some, but pread neither uses nor moves the shared position, so reads at different
// offsets on one descriptor do not disturb each other.
std::expected<std::size_t, int> read_some_at(int fd, std::span<char> into, std::uint64_t offset) {
  ssize_t got;
  do {
    got = ::pread(fd, into.data(), into.size(), static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  if (got < 0) return std::unexpected(errno);
  return static_cast<std::size_t>(got);
}

std::string link_refused_text(const std::filesystem::path& path) {
  return path.string() + " is a link; it is never written through";
}

std::expected<std::filesystem::path, std::string> create_private_folder(
    const std::filesystem::path& parent, std::string_view prefix) {
  // mkdtemp needs six X at the end and overwrites them in place, so `pattern` holds the real name
  // afterwards. The folder is created with mode 0700.
  std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::unexpected(system_text(errno));
  return std::filesystem::path(pattern);
}

std::expected<void, std::string> probe_writable_folder(const std::filesystem::path& folder) {
  // A taken name (planted, or another check's probe) is passed over for a new one.
  std::string probe;
  int err = 0;
  // A real file is created and filled because permission bits alone would not show a full or
  // read-only file system.
  const int fd =
      create_unique(AT_FDCWD, (folder / kWriteProbePrefix).string(), 12, 0600, probe, err);
  if (fd < 0) return std::unexpected(system_text(err));
  WriteFile file(fd);
  static constexpr std::uint8_t kBytes[] = {'t', 'e', 's', 't'};
  auto written = file.write_all(kBytes);
  // Some file systems report a failed write only at close, so that error counts too, unless an
  // earlier one is already held. The probe is unlinked in either case.
  if (auto closed = file.close(); written && !closed) written = std::unexpected(closed.error());
  ::unlink(probe.c_str());
  return written;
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
  const int fd = open_without_waiting(AT_FDCWD, path.c_str(), O_RDONLY, 0, err);
  if (fd < 0) {
    // ENOTDIR means a file stands where a parent folder should be, so the path cannot exist and
    // counts as absent, not as a failure.
    if (err == ENOENT || err == ENOTDIR) {
      return std::unexpected(SmallFileError{Kind::absent, system_text(err)});
    }
    if (err == ELOOP) return refused(" is a link; it is never read through");
    if (err == ENXIO) return refused(not_regular);
    return std::unexpected(SmallFileError{Kind::failed, system_text(err)});
  }
  // Closes the descriptor on every return below. The error texts are built before it runs, so its
  // close cannot disturb errno for them.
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
    // Only a file that grew fills the buffer. With a bound of 100 and 10 bytes at fstat, the
    // buffer goes 11, 22, 44, 88, 101; once 101 bytes are in, the file is refused.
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
  // Cuts off the unused tail: an unchanged 10-byte file leaves 10 of 11 bytes, and one that shrank
  // leaves only what was read.
  bytes.resize(done);
  return bytes;
}

namespace {

// open_for_writing of `name` in the folder `dir` (or AT_FDCWD); `shown` names it in a refusal.
[[nodiscard]] std::expected<WriteFile, std::string> open_for_writing_in(
    int dir, const char* name, WriteMode mode, const std::filesystem::path& shown) {
  // Never O_TRUNC at open: a second hard link is refused before anything is emptied.
  int flags = O_WRONLY | O_CREAT;
  if (mode == WriteMode::create_new) flags |= O_EXCL;
  if (mode == WriteMode::append) flags |= O_APPEND;
  auto file = open_checked_for_writing(dir, name, flags, shown);
  // Emptied through the checked descriptor, so the file that passed the link checks is the one
  // truncated, whatever the name points to by now.
  if (file && mode == WriteMode::replace) {
    if (auto emptied = file->truncate(0); !emptied) return std::unexpected(emptied.error());
  }
  return file;
}

}  // namespace

std::expected<WriteFile, std::string> open_for_writing(const std::filesystem::path& path,
                                                       WriteMode mode) {
  return open_for_writing_in(AT_FDCWD, path.c_str(), mode, path);
}

std::expected<void, std::error_code> make_private_folder(const std::filesystem::path& dir) {
  // EEXIST says only that the name is taken, so the stat below tells a folder from anything else.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::unexpected(std::error_code(errno, std::generic_category()));
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    return std::unexpected(std::error_code(errno, std::generic_category()));
  }
  if (!S_ISDIR(st.st_mode)) {
    return std::unexpected(std::error_code(ENOTDIR, std::generic_category()));
  }
  return {};
}

std::expected<void, std::error_code> make_private_folders(const std::filesystem::path& dir) {
  std::filesystem::path walk;
  // For "/a/b" this tries "/", "/a" and "/a/b", where folders already there just give EEXIST. A
  // file in the middle makes the next step fail, and the last part is checked by
  // make_private_folder.
  for (const auto& part : dir) {
    walk /= part;
    if (::mkdir(walk.c_str(), 0700) != 0 && errno != EEXIST) {
      return std::unexpected(std::error_code(errno, std::generic_category()));
    }
  }
  return make_private_folder(dir);
}

std::expected<void, ReplaceFailure> replace_file_atomically(const std::filesystem::path& path,
                                                            std::span<const std::uint8_t> bytes,
                                                            std::string_view temporary_prefix,
                                                            unsigned mode) {
  // The temporary lies in the target's own folder because a rename cannot cross file systems. Each
  // early return below destroys it, which deletes the file and leaves the target as it was.
  auto temp = TemporaryFile::create_beside(path, temporary_prefix);
  if (!temp) return std::unexpected(ReplaceFailure{ReplaceStep::create, temp.error()});
  if (auto written = temp->write_all(bytes); !written) {
    return std::unexpected(ReplaceFailure{ReplaceStep::write, written.error()});
  }
  return std::move(*temp).rename_over(path, mode);
}

std::expected<Folder, std::error_code> Folder::open_unlinked(const std::filesystem::path& dir,
                                                             std::optional<unsigned> create_mode) {
  const auto error = [](int err) {
    return std::unexpected(std::error_code(err, std::generic_category()));
  };
  // The walk starts at "/", so a relative path has no checked starting point.
  if (!dir.is_absolute()) return error(EINVAL);
  // O_PATH: walking asks only for the right to pass through each folder, as a lookup by name does.
  // Without O_DIRECTORY a link opens as itself, so what the descriptor holds tells a link apart
  // from a file with no second look by name (which a swap in between would answer wrongly).
  constexpr int kStep = O_PATH | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open("/", kStep | O_DIRECTORY);
  if (fd < 0) return error(errno);
  for (const auto& part : dir.relative_path()) {
    const std::string name = part.string();
    // A trailing slash yields an empty last part, which names nothing to open.
    if (name.empty() || name == ".") continue;
    // Going up would leave the chain of folders checked so far, so it is refused instead of
    // resolved.
    if (name == "..") {
      ::close(fd);
      return error(EINVAL);
    }
    int next = ::openat(fd, name.c_str(), kStep);
    // If another process makes the folder first, mkdirat gives EEXIST and the second open takes
    // what is there. The checks below apply to it just the same, so a link put there is still
    // refused.
    if (next < 0 && errno == ENOENT && create_mode &&
        (::mkdirat(fd, name.c_str(), static_cast<mode_t>(*create_mode)) == 0 || errno == EEXIST)) {
      next = ::openat(fd, name.c_str(), kStep);
    }
    // Kept before close can change it. The parent is no longer needed once the child is open or
    // has failed.
    int err = errno;
    ::close(fd);
    if (next < 0) return error(err);
    struct stat st {};
    if (::fstat(next, &st) != 0) {
      err = errno;
    } else if (S_ISLNK(st.st_mode)) {
      err = ELOOP;
    } else if (!S_ISDIR(st.st_mode)) {
      err = ENOTDIR;
    } else {
      // The child becomes the parent of the next lookup; just one descriptor stays open between
      // rounds.
      fd = next;
      continue;
    }
    ::close(next);
    return error(err);
  }
  return Folder(fd, dir);
}

Folder::Folder(Folder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

Folder::~Folder() {
  if (fd_ >= 0) ::close(fd_);
}

std::expected<WriteFile, std::string> Folder::open_for_writing(const std::string& name,
                                                               WriteMode mode) const {
  // The name is looked up from the held descriptor, so renaming or swapping the folder's path does
  // not redirect the write. path_ serves only the refusal text.
  return open_for_writing_in(fd_, name.c_str(), mode, path_ / name);
}

// The caller owns the returned descriptor and must close it. It may be a folder if `flags` allow
// opening one.
std::expected<int, std::string> Folder::open_file(const std::string& name, int flags,
                                                  unsigned mode) const {
  int err = 0;
  const int fd = open_without_waiting(fd_, name.c_str(), flags, static_cast<mode_t>(mode), err);
  if (fd < 0) return std::unexpected(system_text(err));
  return fd;
}

std::expected<void, std::error_code> Folder::make_folder(const std::string& name,
                                                         unsigned mode) const {
  // Unlike make_private_folder, a taken name is an error here, even when it is a folder.
  if (::mkdirat(fd_, name.c_str(), static_cast<mode_t>(mode)) != 0) {
    return std::unexpected(std::error_code(errno, std::generic_category()));
  }
  return {};
}

std::expected<std::optional<unsigned>, std::string> Folder::replaced_file_mode(
    const std::string& name) const {
  // Opened for writing, without creating: what open_for_writing refuses is refused the same way.
  auto file = open_checked_for_writing(fd_, name.c_str(), O_WRONLY, path_ / name);
  if (!file) {
    // The failed open left only text, so the entry is looked up again. Only a missing entry gives
    // nullopt; otherwise the first error is passed on.
    if (struct stat st{};
        ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
      return std::nullopt;
    }
    return std::unexpected(file.error());
  }
  // Taken out of the WriteFile for fstat, so it has to be closed by hand below, after errno is
  // saved.
  const int fd = file->release();
  struct stat st {};
  const int got = ::fstat(fd, &st);
  const int err = errno;
  ::close(fd);
  if (got != 0) return std::unexpected(system_text(err));
  // Keeps just the permission bits: 0100644 becomes 0644, and set-user-ID, set-group-ID and sticky
  // bits are dropped.
  return static_cast<unsigned>(st.st_mode & 0777);
}

std::expected<void, ReplaceFailure> Folder::replace_file(const std::string& name,
                                                         std::span<const std::uint8_t> bytes,
                                                         std::string_view temporary_prefix,
                                                         std::optional<unsigned> mode) const {
  // With a mode given, the file stays private at 0600 until commit sets that mode. Without one it
  // starts at 0644 less the umask, so 0600 under umask 077, and commit leaves it so, since fchmod
  // would ignore the umask.
  auto temp = TemporaryFile::create_in(fd_, path_, temporary_prefix, mode ? 0600 : kNewFileMode);
  if (!temp) return std::unexpected(ReplaceFailure{ReplaceStep::create, temp.error()});
  if (auto written = temp->write_all(bytes); !written) {
    return std::unexpected(ReplaceFailure{ReplaceStep::write, written.error()});
  }
  return std::move(*temp).commit(fd_, name.c_str(), mode);
}

std::expected<TemporaryFile, std::error_code> TemporaryFile::create_beside(
    const std::filesystem::path& target, std::string_view prefix) {
  const std::filesystem::path parent = target.parent_path();
  // O_PATH: making a file in the folder asks no right to read it.
  const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return std::unexpected(std::error_code(errno, std::generic_category()));
  auto temp = create_in(dir, parent, prefix, 0600);
  ::close(dir);
  return temp;
}

std::expected<TemporaryFile, std::error_code> TemporaryFile::create_in(
    int dir, const std::filesystem::path& dir_path, std::string_view prefix, unsigned create_mode) {
  const auto failed = [](int err) {
    return std::unexpected(std::error_code(err, std::generic_category()));
  };
  // The temporary needs its folder until it is renamed or removed, so it holds a duplicate and the
  // caller may close its own descriptor at once.
  const int own_dir = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
  if (own_dir < 0) return failed(errno);
  std::string name;
  int err = 0;
  const int fd = create_unique(own_dir, prefix, 6, static_cast<mode_t>(create_mode), name, err);
  if (fd < 0) {
    ::close(own_dir);
    return failed(err);
  }
  std::filesystem::path path = dir_path / name;
  return TemporaryFile(fd, own_dir, std::move(name), std::move(path));
}

// The name is exchanged, not just moved, because a moved-from string may keep its text and the
// source's destructor would then unlink the file.
TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      dir_(std::exchange(other.dir_, -1)),
      name_(std::exchange(other.name_, {})),
      path_(std::exchange(other.path_, {})) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
  if (this != &other) {
    // Deletes the temporary held so far, which nothing else would clean up.
    remove();
    fd_ = std::exchange(other.fd_, -1);
    dir_ = std::exchange(other.dir_, -1);
    name_ = std::exchange(other.name_, {});
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

TemporaryFile::~TemporaryFile() {
  remove();
}

// May run repeatedly, as each field is emptied when used. The folder is closed after the unlink,
// which looks the name up in it; an empty name means there is no file left to delete.
void TemporaryFile::remove() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!name_.empty()) ::unlinkat(dir_, std::exchange(name_, {}).c_str(), 0);
  if (dir_ >= 0) ::close(std::exchange(dir_, -1));
  path_.clear();
}

std::expected<void, std::error_code> TemporaryFile::write_all(std::span<const std::uint8_t> bytes) {
  auto written = write_fully(bytes, [&](std::size_t done) {
    return ::write(fd_, bytes.data() + done, bytes.size() - done);
  });
  if (!written) return std::unexpected(std::error_code(written.error(), std::generic_category()));
  return {};
}

std::expected<void, ReplaceFailure> TemporaryFile::rename_over(const std::filesystem::path& target,
                                                               unsigned mode) && {
  // A relative target is resolved from the current folder, while the temporary is still found
  // through its own folder descriptor.
  return std::move(*this).commit(AT_FDCWD, target.c_str(), mode);
}

std::expected<void, ReplaceFailure> TemporaryFile::commit(int target_dir, const char* target,
                                                          std::optional<unsigned> mode) && {
  const auto failure = [this](ReplaceStep step) {
    // Read before remove(), whose calls may overwrite errno.
    const int err = errno;
    remove();
    return std::unexpected(ReplaceFailure{step, std::error_code(err, std::generic_category())});
  };
  // The mode is set before the rename, so the target never appears under its name with the
  // temporary's permissions.
  if (mode && ::fchmod(fd_, static_cast<mode_t>(*mode)) != 0) return failure(ReplaceStep::mode);
  // The data must reach the disk before the rename does, or a crash could leave the target's name
  // on an empty or partial file.
  if (::fsync(fd_) != 0) return failure(ReplaceStep::flush);
  // fd_ is already -1 if this fails, so remove() in the failure path does not close it twice.
  if (::close(std::exchange(fd_, -1)) != 0) return failure(ReplaceStep::close);
  if (::renameat(dir_, name_.c_str(), target_dir, target) != 0) {
    return failure(ReplaceStep::rename);
  }
  // The file now belongs to the target. Clearing the name keeps remove() from unlinking a new file
  // that has since taken it.
  name_.clear();
  // Makes the rename itself durable.
  if (const int self = ::openat(dir_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); self >= 0) {
    ::fsync(self);
    ::close(self);
  }
  remove();
  return {};
}

std::expected<FileFacts, std::error_code> file_facts(const std::filesystem::path& path) {
  struct stat st {};
  // Follows links, so the facts are those of the target. The mode keeps the set-user-ID,
  // set-group-ID and sticky bits besides the permissions.
  if (::stat(path.c_str(), &st) != 0) {
    return std::unexpected(std::error_code(errno, std::generic_category()));
  }
  return FileFacts{static_cast<unsigned>(st.st_mode & 07777),
                   static_cast<std::uint64_t>(st.st_size)};
}

bool is_executable(const std::filesystem::path& path) {
  // Asks for the real user, not the effective one. A folder that may be entered passes as well.
  return ::access(path.c_str(), X_OK) == 0;
}

std::expected<std::FILE*, std::optional<std::error_code>> open_private_for_appending(
    const std::filesystem::path& path) {
  // The mode counts only when the file is created; an existing one keeps its own.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return std::unexpected(std::error_code(errno, std::generic_category()));
  // On success the stream owns the descriptor and fclose closes it. On failure it is closed here,
  // and the empty optional marks this case apart from a failed open.
  std::FILE* file = ::fdopen(fd, "a");
  if (!file) {
    ::close(fd);
    return std::unexpected(std::nullopt);
  }
  return file;
}

std::expected<void, std::error_code> create_empty_file(const std::filesystem::path& path) {
  // O_EXCL makes a taken name fail with EEXIST, so existing content is never touched.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return std::unexpected(std::error_code(errno, std::generic_category()));
  ::close(fd);
  return {};
}

}  // namespace quorvel::platform

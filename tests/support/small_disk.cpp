/*
 * Gives a test a tmpfs of a chosen size, so that it can run into a full disk without filling a
 * real one. The mount lasts as long as the object that mount() returns. fill_leaving takes up the
 * space with one filler file and hands some back, and free_filler releases the rest.
 */
#include "support/small_disk.hpp"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace quorvel::test {
namespace {

constexpr std::uint64_t kPage = 4096;
constexpr const char* kFiller = "filler";

}  // namespace

std::expected<std::unique_ptr<SmallDisk>, std::string> SmallDisk::mount(
    const std::filesystem::path& where, std::uint64_t bytes) {
  std::error_code ec;
  std::filesystem::create_directories(where, ec);
  if (ec) return std::unexpected(ec.message());
  // Rounded down to whole pages: 10000 bytes become 8192.
  const std::string options = "size=" + std::to_string(bytes / kPage * kPage) + ",mode=0755";
  if (::mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    // Kept before the folder is removed, which may overwrite errno.
    const int err = errno;
    std::filesystem::remove(where, ec);
    return std::unexpected(std::error_code(err, std::generic_category()).message());
  }
  return std::unique_ptr<SmallDisk>(new SmallDisk(where));
}

SmallDisk::~SmallDisk() {
  // Lazily: a file still open somewhere must not keep the mount (and the folder) behind.
  ::umount2(path_.c_str(), MNT_DETACH);
  std::error_code ec;
  // Comes after the unmount, since a folder in use as a mount point cannot be removed.
  std::filesystem::remove(path_, ec);
}

bool SmallDisk::fill_leaving(std::uint64_t room) {
  const std::filesystem::path filler = filler_path();
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::vector<char> block(kPage, 'f');
  std::uint64_t written = 0;
  for (;;) {
    const ssize_t n = ::write(fd, block.data(), block.size());
    if (n <= 0) break;
    written += static_cast<std::uint64_t>(n);
  }
  // Full now; giving back whole pages leaves exactly that room.
  const std::uint64_t give_back = room / kPage * kPage;
  // Only a write refused for lack of space counts as full. With 1048576 bytes written and a room
  // of 10000, 8192 are given back and the filler keeps 1040384.
  const bool ok = errno == ENOSPC && written >= give_back &&
                  ::ftruncate(fd, static_cast<off_t>((written - give_back) / kPage * kPage)) == 0;
  ::close(fd);
  return ok;
}

void SmallDisk::free_filler() {
  std::error_code ec;
  std::filesystem::remove(filler_path(), ec);
}

std::filesystem::path SmallDisk::filler_path() const {
  return path_ / kFiller;
}

std::uint64_t SmallDisk::free_bytes() const {
  struct statvfs st {};
  // A failed query answers 0, the same as a full disk.
  if (::statvfs(path_.c_str(), &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

}  // namespace quorvel::test

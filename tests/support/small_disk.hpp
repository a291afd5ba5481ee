#pragma once
// A disk that fills: a tmpfs of a few pages mounted for one test (the suites run as root; where
// mounting is refused the test skips), with a filler file that takes up all but a given room.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>

namespace quorvel::test {

class SmallDisk {
 public:
  // Mounts a tmpfs of `bytes` (whole pages) at `where`, creating the folder; fails with the
  // system's text.
  [[nodiscard]] static std::expected<std::unique_ptr<SmallDisk>, std::string> mount(
      const std::filesystem::path& where, std::uint64_t bytes);
  ~SmallDisk();  // unmounts and removes the folder
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Fills the disk with a filler file until only `room` bytes (rounded down to whole pages)
  // are free; true when it could.
  bool fill_leaving(std::uint64_t room);
  // Removes the filler: the disk has room again.
  void free_filler();
  std::filesystem::path filler_path() const;
  std::uint64_t free_bytes() const;

 private:
  explicit SmallDisk(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace quorvel::test

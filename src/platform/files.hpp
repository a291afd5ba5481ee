#pragma once
// Files and folders of the operating system. Files written on behalf of the page are created
// without following links, so a link planted under a name we write can never redirect the write
// to a file elsewhere; private folders and the one-step replace of a file live here too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace quorvel::platform {

enum class WriteMode {
  create_new,  // the file must not exist yet
  replace,     // created, or emptied when it exists
  append,      // created, or written at its end when it exists
};

// An open file; closed when dropped.
class WriteFile {
 public:
  explicit WriteFile(int fd) : fd_(fd) {}
  WriteFile(WriteFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  WriteFile& operator=(WriteFile&& other) noexcept;
  WriteFile(const WriteFile&) = delete;
  WriteFile& operator=(const WriteFile&) = delete;
  ~WriteFile();

  // Writes every byte, or fails with the system's text.
  [[nodiscard]] std::expected<void, std::string> write_all(std::span<const std::uint8_t> bytes);
  // Writes every byte at `offset`, leaving the file position alone, or fails with the system's
  // text.
  [[nodiscard]] std::expected<void, std::string> write_at(std::span<const std::uint8_t> bytes,
                                                          std::uint64_t offset);
  // The file's size now, or the system's text.
  [[nodiscard]] std::expected<std::uint64_t, std::string> size() const;
  // Cuts the file back to `size` bytes, or fails with the system's text.
  [[nodiscard]] std::expected<void, std::string> truncate(std::uint64_t size);
  // Closes the file, failing with the system's text when the last writes did not land.
  [[nodiscard]] std::expected<void, std::string> close();
  bool closed() const { return fd_ < 0; }
  // Hands the descriptor over to the caller, who closes it.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

// A regular file opened for reading, with its size taken at open. Uploads read it in pieces.
class ReadFile {
 public:
  // Fails with base::os_error_text of the system's error; a folder is refused as EISDIR.
  [[nodiscard]] static std::expected<ReadFile, std::string> open(const std::string& path);
  ReadFile(ReadFile&& other) noexcept;
  ReadFile& operator=(ReadFile&& other) noexcept;
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;
  ~ReadFile();

  int fd() const { return fd_; }
  std::uint64_t size() const { return size_; }

 private:
  ReadFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// Reads up to `into.size()` bytes of the open file `fd` at its position, again when a signal
// interrupts the read: how many were read (0 at the file's end), or the system's error number.
[[nodiscard]] std::expected<std::size_t, int> read_some(int fd, std::span<char> into);
// As read_some, at `offset` of the file, whose position stays where it is.
[[nodiscard]] std::expected<std::size_t, int> read_some_at(int fd, std::span<char> into,
                                                           std::uint64_t offset);

// "{path} is a link; it is never written through"
std::string link_refused_text(const std::filesystem::path& path);

// Opens `path` for writing (mode 0644 when created). A name that is a symbolic link, or a
// regular file with a second hard link, is refused with link_refused_text; a FIFO, socket or
// device is refused at once, never waited on; other failures carry the system's text.
[[nodiscard]] std::expected<WriteFile, std::string> open_for_writing(
    const std::filesystem::path& path, WriteMode mode);

// Why read_small_file gave no bytes.
struct SmallFileError {
  enum class Kind {
    absent,   // nothing of that name
    refused,  // a link, not a regular file, or larger than asked for
    failed,   // the system's text: no permission, a read error
  };
  Kind kind;
  std::string text;
};

// The whole of the regular file `path`, when it holds at most `max_bytes`. The name is opened
// without following a link and without waiting, so a link, FIFO or device planted under it can
// neither redirect nor stall the read, and a huge or growing file is never read in full.
// Refusals: "{path} is a link; it is never read through", "{path} is not a regular file",
// "{path} holds more than {max_bytes} bytes".
[[nodiscard]] std::expected<std::string, SmallFileError> read_small_file(
    const std::filesystem::path& path, std::size_t max_bytes);

// A new folder inside `parent` named `prefix` and six random characters, private to the user
// (0700); fails with the system's text.
[[nodiscard]] std::expected<std::filesystem::path, std::string> create_private_folder(
    const std::filesystem::path& parent, std::string_view prefix);

// The names probe_writable_folder gives its probe files begin with this.
inline constexpr std::string_view kWriteProbePrefix = ".write_test-";

// Proves that a file can be made in `folder`: a probe under a fresh random name is created
// exclusively and never through a link, written with four bytes and removed again, so a name
// planted in the folder (a link to a file elsewhere, say) is never touched. Fails with the
// system's text.
[[nodiscard]] std::expected<void, std::string> probe_writable_folder(
    const std::filesystem::path& folder);

// Makes the folder `dir` private to the user (0700) when it is missing; one that exists is kept
// as it is. Fails with the system's error when it cannot be made or is not a folder.
[[nodiscard]] std::expected<void, std::error_code> make_private_folder(
    const std::filesystem::path& dir);

// make_private_folder for `dir` and every missing folder above it.
[[nodiscard]] std::expected<void, std::error_code> make_private_folders(
    const std::filesystem::path& dir);

// The steps of replace_file_atomically, so that each caller can say which one failed.
enum class ReplaceStep {
  create,  // the temporary file beside the target
  mode,    // giving it the target's mode
  write,
  flush,
  close,
  rename,  // over the target
};

struct ReplaceFailure {
  ReplaceStep step;
  std::error_code error;
};

// A new file beside a target, named a prefix and six letters or digits, created exclusively
// (never through a link) and private to the user (0600), open for reading and writing; written
// in pieces and renamed over the target once complete. Dropped before that, it is removed. Every
// replace of a file goes through it.
class TemporaryFile {
 public:
  // Fails with the system's error (ReplaceStep::create).
  [[nodiscard]] static std::expected<TemporaryFile, std::error_code> create_beside(
      const std::filesystem::path& target, std::string_view prefix);
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&& other) noexcept;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }
  // Appends every byte, or fails with the system's error.
  [[nodiscard]] std::expected<void, std::error_code> write_all(std::span<const std::uint8_t> bytes);
  // Gives it `mode`, flushes and closes it, renames it over `target` and flushes the folder.
  // A crash leaves the old file or the new one, never a cut-off one; on failure it is removed.
  [[nodiscard]] std::expected<void, ReplaceFailure> rename_over(const std::filesystem::path& target,
                                                                unsigned mode) &&;

 private:
  friend class Folder;
  // A temporary named `prefix` and six letters or digits in the open folder `dir` (found at
  // `dir_path`), created with `create_mode` less the umask. It holds a descriptor of the folder
  // of its own, so the rename lands in that very folder.
  [[nodiscard]] static std::expected<TemporaryFile, std::error_code> create_in(
      int dir, const std::filesystem::path& dir_path, std::string_view prefix,
      unsigned create_mode);
  // rename_over, onto `target` resolved from the folder `target_dir` (or the current directory),
  // the mode given only when there is one.
  [[nodiscard]] std::expected<void, ReplaceFailure> commit(int target_dir, const char* target,
                                                           std::optional<unsigned> mode) &&;
  TemporaryFile(int fd, int dir, std::string name, std::filesystem::path path)
      : fd_(fd), dir_(dir), name_(std::move(name)), path_(std::move(path)) {}
  void remove();
  int fd_ = -1;
  int dir_ = -1;      // the folder it is in
  std::string name_;  // its name in that folder; empty once renamed or removed
  std::filesystem::path path_;
};

// Replaces `path` by `bytes` in one step through a TemporaryFile beside it named
// `temporary_prefix` and six letters or digits.
[[nodiscard]] std::expected<void, ReplaceFailure> replace_file_atomically(
    const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
    std::string_view temporary_prefix, unsigned mode);

// A folder held open that was reached from "/" one component at a time, never through a link: a
// folder swapped for a link while it is walked cannot lead elsewhere, and what is made or opened
// through it lands in that very folder however its path changes later. Each `name` is an entry
// directly inside it, and a link under that name is never followed either.
class Folder {
 public:
  // Opens `dir`, an absolute path with no link and no ".." in it (as a scope check resolves
  // one). With `create_mode`, each missing folder on the way is made with it (less the umask). A
  // component that is a link fails as std::errc::too_many_symbolic_link_levels, other failures
  // with the system's error.
  [[nodiscard]] static std::expected<Folder, std::error_code> open_unlinked(
      const std::filesystem::path& dir, std::optional<unsigned> create_mode = std::nullopt);
  Folder(Folder&& other) noexcept;
  Folder& operator=(Folder&& other) noexcept;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder();

  const std::filesystem::path& path() const { return path_; }

  // open_for_writing of the entry `name`, with the same refusals.
  [[nodiscard]] std::expected<WriteFile, std::string> open_for_writing(const std::string& name,
                                                                       WriteMode mode) const;
  // open(2) of the entry `name` with `flags` (O_CLOEXEC and O_NOFOLLOW added): the descriptor,
  // or the system's text. A FIFO, socket or device under the name is refused at once, never
  // waited on.
  [[nodiscard]] std::expected<int, std::string> open_file(const std::string& name, int flags,
                                                          unsigned mode) const;
  // mkdir(2) of the entry `name` with `mode` (less the umask).
  [[nodiscard]] std::expected<void, std::error_code> make_folder(const std::string& name,
                                                                 unsigned mode) const;
  // What a replace of the entry `name` keeps: the permission bits of the file there, or nothing
  // when the name is free. A file that open_for_writing would refuse (a link, a second hard
  // link, a FIFO or device, a folder, one the user may not write) is refused with its text.
  [[nodiscard]] std::expected<std::optional<unsigned>, std::string> replaced_file_mode(
      const std::string& name) const;
  // replace_file_atomically of the entry `name`, the temporary beside it; without `mode` the new
  // file gets 0644 less the umask, as open_for_writing gives a file it creates.
  [[nodiscard]] std::expected<void, ReplaceFailure> replace_file(
      const std::string& name, std::span<const std::uint8_t> bytes,
      std::string_view temporary_prefix, std::optional<unsigned> mode) const;

 private:
  Folder(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::filesystem::path path_;
};

// What stat(2) tells of what `path` names (links followed).
struct FileFacts {
  unsigned mode = 0;  // the permission bits
  std::uint64_t size = 0;
};
// The facts of `path`, or the system's error (the name does not exist, say).
[[nodiscard]] std::expected<FileFacts, std::error_code> file_facts(
    const std::filesystem::path& path);

// True when the user may run what `path` names.
bool is_executable(const std::filesystem::path& path);

// Opens `path` as a stream written at its end, creating it private to the user (0600) when
// missing. Fails with the system's error when the file cannot be opened, with no error when no
// stream can be made over the opened file.
[[nodiscard]] std::expected<std::FILE*, std::optional<std::error_code>> open_private_for_appending(
    const std::filesystem::path& path);

// Creates `path` as a new empty file (0644), never through a link; the system's error when the
// name is taken (std::errc::file_exists) or the file cannot be made.
[[nodiscard]] std::expected<void, std::error_code> create_empty_file(
    const std::filesystem::path& path);

}  // namespace quorvel::platform

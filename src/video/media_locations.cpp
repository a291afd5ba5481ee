/*
 * Finds the FFmpeg and ffprobe programs, settles the recordings folder, and builds and checks the
 * file names and paths the media work uses. Failures come back as message text in std::expected,
 * ready to be shown. A name from outside takes one of two ways: check_plain_file_name refuses a
 * bad one before file_in_folder joins it to a folder, while safe_file_name repairs it. The one
 * piece of changeable shared state is the tag source for temporary names, and its mutex guards
 * both setting and calling it.
 */
#include "video/media_locations.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <random>
#include <system_error>

#include "base/console.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"
#include "platform/process.hpp"
#include "platform/user_paths.hpp"

namespace quorvel::video {
using base::say;
namespace fs = std::filesystem;
namespace {

// Only the first "{}" is replaced, so a "{}" inside the inserted path stays as it is. A pattern
// without one comes back unchanged.
std::string fill(std::string_view pattern, std::string_view value) {
  std::string out(pattern);
  if (auto at = out.find("{}"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

// The parent folder, or nothing for a root (a root is not its own parent here).
std::optional<fs::path> parent_of(const fs::path& p) {
  // "/opt/q" gives "/opt", and "/opt" gives "/". For "/" itself parent_path would answer "/"
  // again, and a climb would test the same folder twice.
  if (!p.has_relative_path()) return std::nullopt;
  return p.parent_path();
}

// Follows links, so a link whose target is gone counts as missing, and so does a path whose status
// cannot be read.
bool exists_with_metadata(const fs::path& p) {
  std::error_code ec;
  auto st = fs::status(p, ec);
  return !ec && fs::exists(st);
}

}  // namespace

// The order is a contract: find_ffmpeg_binary picks its printed line and its label by position in
// this table.
const std::vector<FfmpegCandidate>& ffmpeg_candidates() {
  static const std::vector<FfmpegCandidate> table = {
      {"development", "Using FFmpeg from source: {}"},
      {"app directory", "Using FFmpeg from app directory: {}"},
      {"parent directory", "Using FFmpeg from parent directory: {}"},
      {"target", "Using FFmpeg from target: {}"},
      {"project root", "Using FFmpeg from project root: {}"},
  };
  return table;
}

std::string bundled_ffmpeg_path(PathStyle style, std::string_view base) {
  std::string out(base);
  const char sep = style == PathStyle::windows ? '\\' : '/';
  // The separator is added only where it is missing: "/opt/q" and "/opt/q/" give the same path. An
  // empty base gives a relative path.
  if (!out.empty() && out.back() != sep) out.push_back(sep);
  if (style == PathStyle::windows) return out + "binaries\\windows\\ffmpeg.exe";
  return out + "binaries/linux/ffmpeg";
}

std::expected<fs::path, std::string> find_ffmpeg_binary() {
  const auto& table = ffmpeg_candidates();
  std::vector<std::string> checked;
  auto test = [&](std::size_t index, const fs::path& base) -> std::optional<fs::path> {
    fs::path candidate = bundled_ffmpeg_path(PathStyle::posix, base.native());
    // Recorded before the test, so that checked[i] and table[i] describe the same place in the
    // failure message. This holds only while the calls below use the indexes 0 to 4 in order,
    // without gaps.
    checked.push_back(path_text(candidate));
    if (!exists_with_metadata(candidate)) return std::nullopt;
    say(fill(table[index].found_line, path_text(candidate)));
    return candidate;
  };

  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (ec) return std::unexpected("Could not get current directory: " + ec.message());
  if (auto found = test(0, cwd / kDevelopmentFolder)) return *found;

  // For an executable /opt/q/bin/app the bases that follow are /opt/q/bin, /opt/q, /opt/q/bin
  // again and /opt.
  auto exe = platform::current_executable_path();
  if (!exe) return std::unexpected(exe.error());
  auto exe_dir = parent_of(*exe);
  if (!exe_dir) return std::unexpected(std::string("Could not get executable directory"));
  if (auto found = test(1, *exe_dir)) return *found;

  auto parent = parent_of(*exe_dir);
  if (!parent) return std::unexpected(std::string("Could not get parent directory"));
  if (auto found = test(2, *parent)) return *found;

  // The build output sits beside the executable here, so "target" is its folder again.
  if (auto found = test(3, *exe_dir)) return *found;

  auto root = parent_of(*parent);
  if (!root) return std::unexpected(std::string("Could not find project root"));
  if (auto found = test(4, *root)) return *found;

  // Linux installs FFmpeg system-wide; that one is the normal case, not the exception.
  if (auto system = platform::find_on_search_path("ffmpeg")) {
    say("Using FFmpeg from search path: " + path_text(*system));
    return *system;
  }

  std::string message = "FFmpeg binary not found. Checked paths:";
  for (std::size_t i = 0; i < checked.size(); ++i) {
    message += "\n- " + checked[i] + " (" + table[i].label + ")";
  }
  message += "\n- ffmpeg (search path)";
  return std::unexpected(message);
}

std::optional<fs::path> find_ffprobe_binary(const fs::path& ffmpeg) {
  // A bare program name has no folder to look in; joining it anyway would look in the working
  // directory. With no ffprobe at all, the time limits are estimated from file sizes.
  if (ffmpeg.has_parent_path()) {
    fs::path sibling = ffmpeg.parent_path() / "ffprobe";
    if (platform::is_executable(sibling)) return sibling;
  }
  return platform::find_on_search_path("ffprobe");
}

std::expected<fs::path, std::string> media_recordings_dir() {
  // Downloads as the desktop configures it, else the home folder's Downloads.
  auto downloads = platform::downloads_dir();
  if (!downloads) return std::unexpected(std::string("Could not find home directory"));
  fs::path dir = *downloads / kAppFolder / kRecordingsFolder;
  // Judged before anything is created, so a planted link gets no folder made at its target.
  if (auto inside = platform::check_recordings_folder(dir); !inside) {
    return std::unexpected(inside.error());
  }
  if (!exists_with_metadata(dir)) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Another command may have created it a moment ago; that is success too.
    if (ec && !fs::is_directory(dir)) {
      return std::unexpected("Failed to create recordings directory: " + ec.message());
    }
    say("Created recordings directory: " + path_text(dir));
  }
  return dir;
}

std::expected<void, std::string> check_plain_file_name(std::string_view name) {
  // A backslash passes, being an ordinary character in a Linux file name. A NUL is refused because
  // system calls would end the name there.
  const bool plain = !name.empty() && name != "." && name != ".." &&
                     name.find('/') == std::string_view::npos &&
                     name.find('\0') == std::string_view::npos;
  if (plain) return {};
  std::string shown(name);
  std::replace(shown.begin(), shown.end(), '\0', ' ');
  return std::unexpected("Invalid file name \"" + shown +
                         "\": only a plain file name without folders is allowed");
}

std::string safe_file_name(std::string_view name, std::string_view fallback) {
  constexpr std::size_t kMaxBytes = 200;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  // The ends are trimmed before this and the special names are tested last, so " .. " becomes
  // `fallback`, while "../a" becomes ".._a".
  std::string out;
  for (char c : name) {
    // Where char is signed, the bytes of a UTF-8 character are negative; compared without this
    // cast they would count as below 0x20 and turn into "_".
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(c == '/' || byte < 0x20 || byte == 0x7f ? '_' : c);
  }
  if (out.size() > kMaxBytes) {
    // With a two-byte character at bytes 199 and 200, out[200] is a continuation byte, so the cut
    // moves to 199 and the whole character goes.
    std::size_t cut = kMaxBytes;
    // Back to the first byte of a character, so no character is cut in two.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  if (out.empty() || out == "." || out == "..") return std::string(fallback);
  return out;
}

namespace {

std::mutex g_tag_mutex;
std::function<std::string()> g_tag_source;

// Each thread has its own generator, so no lock is needed here.
std::string random_tag() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr char kDigits[] = "0123456789abcdef";
  std::string tag;
  // Sixteen rounds of four bits use up the 64-bit number exactly; leading zeros are kept.
  for (std::uint64_t bits = random(); tag.size() < 16; bits >>= 4) tag += kDigits[bits & 15];
  return tag;
}

}  // namespace

void set_temporary_tag_source(std::function<std::string()> source) {
  std::lock_guard lock(g_tag_mutex);
  g_tag_source = std::move(source);
}

fs::path temporary_beside(const fs::path& target) {
  std::string tag;
  {
    // The source runs under the lock, so it must not call set_temporary_tag_source or
    // temporary_beside itself. An empty answer falls back to a random tag.
    std::lock_guard lock(g_tag_mutex);
    if (g_tag_source) tag = g_tag_source();
  }
  if (tag.empty()) tag = random_tag();
  // "/r/mix.wav" with tag "ab12" gives "/r/.mix.wav.ab12.part". Only the name is made here, no
  // file. Staying in the target's folder lets the later rename replace the target in one step.
  return target.parent_path() / ("." + target.filename().string() + "." + tag + ".part");
}

std::expected<void, std::string> check_replaceable(const fs::path& path) {
  std::error_code ec;
  // Looks at the name itself; fs::status would follow a link and never report one. A path that
  // does not exist passes.
  const auto status = fs::symlink_status(path, ec);
  if (fs::is_symlink(status) ||
      (fs::is_regular_file(status) && fs::hard_link_count(path, ec) > 1 && !ec)) {
    return std::unexpected(platform::link_refused_text(path));
  }
  return {};
}

std::expected<fs::path, std::string> file_in_folder(const fs::path& folder, std::string_view name,
                                                    std::string_view default_extension) {
  if (auto plain = check_plain_file_name(name); !plain) return std::unexpected(plain.error());
  std::string file(name);
  // "talk" with "mp4" becomes "talk.mp4" and ".talk" becomes ".talk.mp4". "talk." stays, as its
  // extension is a lone dot and not empty.
  if (fs::path(file).extension().empty()) {
    // Appended piece by piece: g++ 12 at -O3 misreads `"." + std::string` as an overlapping copy.
    file += '.';
    file += default_extension;
  }
  return folder / file;
}

std::string mix_file_name(std::chrono::system_clock::time_point at) {
  std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  return std::string("mixed-") + stamp + ".wav";
}

std::expected<fs::path, std::string> reserve_mix_file(const fs::path& folder,
                                                      std::chrono::system_clock::time_point at) {
  const std::string base = mix_file_name(at);
  // Drops the four characters of ".wav", so that the number lands before the extension: the third
  // try ends in "-3.wav".
  const std::string stem = base.substr(0, base.size() - 4);
  for (int n = 1; n < 10000; ++n) {
    fs::path candidate = folder / (n == 1 ? base : stem + "-" + std::to_string(n) + ".wav");
    // "x": created only when no file of that name exists, atomically.
    if (std::FILE* f = std::fopen(candidate.c_str(), "wx")) {
      // The empty file stays behind to hold the name until the mix replaces it.
      std::fclose(f);
      return candidate;
    }
    if (errno != EEXIST) return candidate;  // FFmpeg reports the real reason when it writes
  }
  return std::unexpected(std::string("Could not find a free name for the audio mix"));
}

std::string as_local_input(std::string_view path) {
  // An empty path stays empty, since "./" would name the working directory.
  if (path.empty() || path.front() == '/') return std::string(path);
  return "./" + std::string(path);
}

bool lies_inside(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  const fs::path real_file = fs::canonical(file, ec);
  if (ec || !fs::is_regular_file(real_file, ec) || ec) return false;
  const fs::path real_folder = fs::canonical(folder, ec);
  if (ec) return false;
  // Compared part by part, not as text: "/r/Rec2/a.wav" begins with "/r/Rec" but does not lie in
  // it. The folder must be used up and the file must have a part left.
  auto [folder_end, file_at] =
      std::mismatch(real_folder.begin(), real_folder.end(), real_file.begin(), real_file.end());
  return folder_end == real_folder.end() && file_at != real_file.end();
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Hard links to one file count as the same; a failed comparison counts as different.
  return fs::equivalent(a, b, ec) && !ec;
}

std::string path_text(const fs::path& p) {
  return p.string();
}

std::string system_error_text(int err) {
  return std::generic_category().message(err);
}

}  // namespace quorvel::video

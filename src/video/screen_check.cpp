/*
 * Decides whether the screen can be recorded here and with which FFmpeg, by running the real
 * programs instead of trusting that they are installed. The check goes from cheap to costly:
 * environment variables name the display, "-version" runs pick an FFmpeg, and a short grab joins
 * the two. Failures travel back as text in std::expected, while progress goes to the console
 * through say(). A failed grab also tries to open the desktop's privacy settings through a
 * replaceable callback, which is the only state kept between calls and is guarded by a mutex.
 */
#include "video/screen_check.hpp"

#include <cstdlib>
#include <mutex>

#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/text.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"

namespace quorvel::video {
using namespace quorvel::base;
namespace fs = std::filesystem;
namespace {

using namespace std::chrono_literals;

// A grab that hangs (a stuck X server) must not hold the recorder for ever.
constexpr auto kGrabTimeout = 20s;

// Cuts at the first newline, or takes the whole text when there is none, and drops a trailing
// carriage return: "ffmpeg 1\r\nbuilt" gives "ffmpeg 1". Empty output, or output that starts with
// a newline, gives "unknown".
std::string first_line_or_unknown(std::string_view out) {
  auto line = out.substr(0, out.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line.empty() ? std::string("unknown") : base::lossy_utf8(line);
}

bool contains(std::string_view text, std::string_view what) {
  return text.find(what) != std::string_view::npos;
}

// A variable set to the empty string counts as unset, so DISPLAY="" is handled like no DISPLAY at
// all.
std::optional<std::string> env_text(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::string(v);
}

}  // namespace

// The separator is added only when missing, so "/opt/app" and "/opt/app/" both give
// "/opt/app/binaries/linux/ffmpeg" first. An empty folder stays empty and yields relative paths,
// not paths from the root.
std::vector<std::string> recorder_ffmpeg_candidates(PathStyle style, std::string_view resources) {
  std::string base(resources);
  if (style == PathStyle::windows) {
    if (!base.empty() && base.back() != '\\') base.push_back('\\');
    return {base + "binaries\\ffmpeg", base + "binaries\\ffmpeg.exe",
            base + "binaries\\windows\\ffmpeg.exe", base + "binaries/ffmpeg", base + "ffmpeg"};
  }
  if (!base.empty() && base.back() != '/') base.push_back('/');
  return {base + "binaries/linux/ffmpeg", base + "binaries/ffmpeg", base + "ffmpeg"};
}

// A bundled candidate that is missing, cannot be started or exits with failure is only logged, and
// the search moves on. An error is returned only once the system's FFmpeg has failed too.
std::expected<fs::path, std::string> find_recorder_ffmpeg(const base::EventSink& app) {
  if (auto resources = app.resource_dir()) {
    say("📁 Resource directory: " + base::path_text(*resources));
    for (const auto& candidate :
         recorder_ffmpeg_candidates(PathStyle::posix, resources->native())) {
      say("🔍 Checking bundled FFmpeg at: " + candidate);
      const auto facts = platform::file_facts(candidate);
      if (!facts) {
        say("   ❌ Not found");
        continue;
      }
      say("✅ Found FFmpeg binary at: " + candidate);
      say("   File size: " + std::to_string(facts->size) + " bytes");
      say("   🧪 Testing FFmpeg binary...");
      // Being there is not enough: a binary for another architecture, or one lacking a shared
      // library, shows itself only when run.
      auto run = platform::run_process({candidate, {"-version"}});
      if (!run) {
        say("   ❌ Failed to execute FFmpeg binary: " + run.error());
        continue;
      }
      if (!run->exit.success()) {
        say("   ❌ FFmpeg binary failed to run: " + base::lossy_utf8(run->err));
        continue;
      }
      say("   ✅ FFmpeg works! Version: " + first_line_or_unknown(run->out));
      say("✅ Using bundled FFmpeg: " + candidate);
      return fs::path(candidate);
    }
    say("❌ Bundled FFmpeg not found or not working in any expected location");
  } else {
    say("❌ Could not get resource directory");
  }

  say("🔄 Falling back to system FFmpeg");
  auto system = platform::find_on_search_path("ffmpeg");
  if (!system) {
    say("❌ System FFmpeg not found: " + system_error_text(ENOENT));
    return std::unexpected(std::string(kRecorderFfmpegNotFound));
  }
  auto run = platform::run_process({*system, {"-version"}});
  if (!run) {
    say("❌ System FFmpeg not found: " + run.error());
    return std::unexpected(std::string(kRecorderFfmpegNotFound));
  }
  if (!run->exit.success()) {
    say("❌ System FFmpeg command failed");
    return std::unexpected(std::string(kRecorderFfmpegNotFound));
  }
  say("✅ System FFmpeg found! Version: " + first_line_or_unknown(run->out));
  return *system;
}

std::expected<std::string, std::string> capture_display() {
  const auto session = env_text("XDG_SESSION_TYPE");
  // A session type of "wayland" is refused even when DISPLAY is set, since an X server for X11
  // programs may run inside it. WAYLAND_DISPLAY alone refuses only when DISPLAY is absent.
  if ((session && *session == "wayland") || (env_text("WAYLAND_DISPLAY") && !env_text("DISPLAY"))) {
    return std::unexpected(std::string(
        "Screen recording is not available in a Wayland session: FFmpeg's X11 grab sees only "
        "the windows of X11 programs there. Log in to an X11 session to record the screen."));
  }
  auto display = env_text("DISPLAY");
  if (!display) {
    return std::unexpected(
        std::string("Screen recording needs an X11 display, and none is set (DISPLAY is empty)."));
  }
  return *display;
}

std::expected<bool, std::string> check_screen_capture(const base::EventSink& app) {
  say("Checking Linux screen recording capabilities...");
  auto display = capture_display();
  if (!display) return std::unexpected(display.error());
  auto ffmpeg = find_recorder_ffmpeg(app);
  if (!ffmpeg) return std::unexpected(ffmpeg.error());

  say("Testing X11 screen capture...");
  std::string failure;
  // The null muxer discards the frames, so the trial leaves no file behind. The grab uses the same
  // FFmpeg and display that were just found.
  auto child = platform::Subprocess::start(
      {*ffmpeg,
       {"-f", "x11grab", "-framerate", "1", "-t", "0.1", "-i", *display, "-f", "null", "-"}});
  if (!child) {
    failure = child.error();
  } else {
    auto done = child->wait_for(kGrabTimeout);
    if (!done) {
      // The child is still running after the timeout and has to be ended here. The message below
      // spells out the seconds, so it must change together with kGrabTimeout.
      child->kill();
      // Progress text on the error stream counts as a grab even when the exit status is a failure,
      // and it is tested before the permission phrases.
      failure = "X11 screen capture did not answer within 20 seconds";
    } else if (contains(done->err, "frame=") || done->exit.success() ||
               contains(done->err, "fps=")) {
      say("✅ Screen recording capabilities verified");
      return true;
    } else if (contains(done->err, "Permission denied") ||
               contains(done->err, "Authorization required") ||
               contains(done->err, "Access is denied")) {
      failure = "X11 screen capture permission denied";
    } else {
      failure = "X11 screen capture failed: " + base::lossy_utf8(done->err);
    }
  }
  say("❌ Screen capture failed");
  say("X11 error: " + failure);
  say("Opening the desktop's privacy settings for screen recording...");
  // Whether the settings open affects only the log; the caller gets the grab's error either way.
  if (auto opened = open_privacy_settings_page(); opened) {
    say("✅ " + *opened);
  } else {
    say("⚠️  Could not automatically open settings: " + opened.error());
  }
  return std::unexpected(
      "Screen recording is not available. This could be due to:\n"
      "1. The X display " +
      *display +
      " refusing this program (check its X authority, xhost)\n"
      "2. An FFmpeg without X11 grab support (x11grab)\n"
      "3. The app running without a usable X11 session\n"
      "\n"
      "Please check that DISPLAY names a running X server that FFmpeg can capture.\n"
      "\n"
      "X11 error: " +
      failure);
}

// Only a failure to run FFmpeg is an error. The exit status is not examined, so the listing may be
// empty.
std::expected<std::string, std::string> pulse_source_listing(const fs::path& ffmpeg) {
  auto run = platform::run_process({ffmpeg, {"-hide_banner", "-sources", "pulse"}});
  if (!run) return std::unexpected(run.error());
  return base::lossy_utf8(run->out);
}

namespace {

std::mutex opener_mutex;
// Hands out a reference to the one shared opener, so callers must hold opener_mutex while they use
// it.
PrivacySettingsOpener& privacy_opener() {
  static PrivacySettingsOpener opener;
  return opener;
}

}  // namespace

// Replaces any earlier opener; passing an empty function brings back the "not available" answer.
void set_privacy_settings_opener(PrivacySettingsOpener opener) {
  std::lock_guard lock(opener_mutex);
  privacy_opener() = std::move(opener);
}

std::expected<std::string, std::string> open_privacy_settings_page() {
  PrivacySettingsOpener opener;
  {
    // The opener is copied under the lock and called after its release. Called under it, a slow
    // opener would block the setter, and one that sets a new opener would deadlock.
    std::lock_guard lock(opener_mutex);
    opener = privacy_opener();
  }
  // Calling an empty std::function would throw, so this case is answered first.
  if (!opener) return std::unexpected(std::string(kPrivacySettingsUnavailable));
  auto opened = opener();
  if (!opened) {
    say("Could not open the desktop's settings: " + opened.error());
    return std::unexpected(std::string(kPrivacySettingsUnavailable));
  }
  return "Opened the desktop's privacy settings: " + *opened;
}

std::vector<std::string> windows_privacy_pages() {
  return {"ms-settings:privacy-screenrecording", "ms-settings:privacy-camera",
          "ms-settings:privacy-microphone", "ms-settings:privacy", "ms-settings:"};
}

}  // namespace quorvel::video

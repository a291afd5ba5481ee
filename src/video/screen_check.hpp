#pragma once
// What the native screen recorder checks before it records: a working FFmpeg (bundled with the
// application, else the system's), an X11 display, and a real short grab of it. Also the
// device listing and the privacy-settings answer of this platform.
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event_sink.hpp"
#include "video/media_locations.hpp"

namespace quorvel::video {

// The bundled FFmpeg locations under the resource folder, in the order they are tested.
std::vector<std::string> recorder_ffmpeg_candidates(PathStyle style, std::string_view resources);

inline constexpr std::string_view kRecorderFfmpegNotFound =
    "FFmpeg not found! Neither bundled nor system FFmpeg is available.\n"
    "Install FFmpeg system-wide (the ffmpeg package) or ensure binaries/linux/ffmpeg is bundled.";

// A working FFmpeg: the first bundled candidate that answers "-version", else the one on the
// search path (its full path, so that ffprobe can be looked for beside it).
[[nodiscard]] std::expected<std::filesystem::path, std::string> find_recorder_ffmpeg(
    const base::EventSink& app);

// The X display to grab, or why there is none to grab (no DISPLAY, or a Wayland session).
[[nodiscard]] std::expected<std::string, std::string> capture_display();

// True when a tenth of a second of the display could be grabbed; never false.
[[nodiscard]] std::expected<bool, std::string> check_screen_capture(const base::EventSink& app);

// FFmpeg's listing of the PulseAudio sources, as FFmpeg wrote it to its standard output.
[[nodiscard]] std::expected<std::string, std::string> pulse_source_listing(
    const std::filesystem::path& ffmpeg);

// Opens the desktop's privacy settings. The program sets the desktop's own opener at start; until
// one is set (the in-process suites) nothing is ever opened.
// The opener answers the shown name of the page it opened.
using PrivacySettingsOpener = std::function<std::expected<std::string, std::string>()>;
void set_privacy_settings_opener(PrivacySettingsOpener opener);

// The privacy-settings command's body: the page it opened, or kPrivacySettingsUnavailable.
[[nodiscard]] std::expected<std::string, std::string> open_privacy_settings_page();

// The answer of the privacy-settings command where the desktop has no privacy page to open.
inline constexpr std::string_view kPrivacySettingsUnavailable =
    "Privacy settings for screen recording are not available on this system: on Linux, screen "
    "capture needs no permission page, only an X11 display that this program may read";

// The Windows settings pages that command opens, most specific first, then the general one.
std::vector<std::string> windows_privacy_pages();

}  // namespace quorvel::video

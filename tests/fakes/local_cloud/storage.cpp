// The storage service: a signed upload link per file name, and the signed links themselves,
// which take an upload's bytes and give a recording's media.
#include <httplib.h>

#include <cmath>

#include "fakes/local_cloud/services.hpp"
#include "fakes/text.hpp"

namespace quorvel::test::local_cloud {
namespace {

// One second of a 440 Hz tone, 16-bit mono at 16 kHz: the media file's bytes.
std::string tone_wav() {
  // The loop runs `rate` times, so one second comes to 16000 samples of two bytes, 32000 bytes of
  // `pcm`.
  constexpr std::uint32_t rate = 16000;
  std::string pcm;
  for (std::uint32_t i = 0; i < rate; ++i) {
    const double phase = 2.0 * 3.14159265358979 * 440.0 * i / rate;
    const auto v = static_cast<std::int16_t>(8000 * std::sin(phase));
    // WAV samples are little-endian, so the low byte goes first; `u32` and `u16` keep the same
    // order for the header.
    pcm.push_back(static_cast<char>(v & 0xff));
    pcm.push_back(static_cast<char>((v >> 8) & 0xff));
  }
  auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
  };
  auto u16 = [](std::uint16_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  };
  // The RIFF size leaves out its own eight leading bytes: 36 header bytes plus 32000 of data give
  // 32036.
  return "RIFF" + u32(36 + static_cast<std::uint32_t>(pcm.size())) + "WAVEfmt " + u32(16) + u16(1) +
         u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" +
         u32(static_cast<std::uint32_t>(pcm.size())) + pcm;
}

bool signed_by_us(const CloudState& s, const Call& c) {
  return c.query("X-Quorvel-Signature") == s.link_secret;
}

// The name is encoded so that a slash or a space in it stays within the single `:name` segment
// that `signed_upload` reads back.
Reply upload_link(CloudState& s, const Call& c) {
  const std::string name = text_of(c.body, "fileName");
  if (name.empty()) return fail(400, "fileName is required", "FILE002");
  const std::string link = s.origin + "/signed-upload/" + url_encode(name) +
                           "?X-Quorvel-Expires=3600&X-Quorvel-Signature=" + s.link_secret;
  return ok(Json{{"link", link}, {"fileName", name}});
}

// Just the size and the hash of the bytes are kept, under the file name, so a second upload of the
// same name replaces the first entry.
Reply signed_upload(CloudState& s, const Call& c) {
  if (!signed_by_us(s, c)) {
    return {403, "<Error><Code>SignatureDoesNotMatch</Code></Error>", "application/xml"};
  }
  s.storage[c.param("name")] = {c.body_size, c.body_sha};
  return {200, "", "text/plain"};
}

// The `:file` part isn't read: with the right signature each name gets the same tone.
Reply media(CloudState& s, const Call& c) {
  if (!signed_by_us(s, c))
    return {403, "<Error><Code>AccessDenied</Code></Error>", "application/xml"};
  return {200, tone_wav(), "audio/wav"};
}

constexpr Route kRoutes[] = {
    {"POST", "storage/upload-link", upload_link},
};

constexpr Route kSignedLinkRoutes[] = {
    {"PUT", "signed-upload/:name", signed_upload},
    {"GET", "media/:file", media},
};

}  // namespace

std::span<const Route> storage_routes() {
  return kRoutes;
}

std::span<const Route> signed_link_routes() {
  return kSignedLinkRoutes;
}

}  // namespace quorvel::test::local_cloud

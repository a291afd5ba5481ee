#pragma once
// The recording's media fetched from its (signed) address, its body handed over as it arrives
// so that no caller ever holds a whole video in memory.
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::cloud {

// Takes each run of the answer's body in order, with the length the answer announced (nothing
// when it announced none); an error text stops the transfer and becomes its failure.
using MediaSink = std::function<std::expected<void, std::string>(
    std::string_view bytes, std::optional<std::uint64_t> announced_length)>;

// GET of `url` with no extra headers, redirects followed to https only. Only https is fetched
// (plain http to loopback while the test overrides count): otherwise nothing is sent and the
// failure is "The media address must use https: {address}". A non-2xx answer fails with
// "Failed to download file: {status}", a transfer that breaks off with
// "Failed to download file: {client's text}" (the address's credentials redacted); the sink's
// own failure is passed on as it is.
[[nodiscard]] std::expected<void, std::string> fetch_media(std::string_view url,
                                                           const MediaSink& sink);

}  // namespace quorvel::cloud

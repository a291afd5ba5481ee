#pragma once
// The application's fixed description, built once at start.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config.hpp"

namespace quorvel::app {

inline constexpr std::string_view kProductName = "Quorvel AI";
inline constexpr std::string_view kVersion = "2.0.0";
inline constexpr std::string_view kDeepLinkScheme = "quorvel";

// The content-security policy, directive by directive, with the given script hashes.
// `extra_connect_sources` are origins the page may also reach (the stand-in of the cloud in the
// build made for trying the program locally); a normal build passes none.
std::string content_security_policy(const std::vector<std::string>& script_hashes,
                                    const std::vector<std::string>& extra_connect_sources = {});

framework::Context generate_context(std::shared_ptr<const framework::AssetStore> assets,
                                    const std::vector<std::string>& extra_connect_sources = {});

}  // namespace quorvel::app

#pragma once
// The script injected at document start that gives the page `window.__QUORVEL_IPC__`.
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quorvel::framework {

// Name of the script message handler the page posts calls to.
inline constexpr const char* kBridgeHandler = "quorvel";

// The injected script; `os_facts` becomes `__QUORVEL_IPC__.os`.
std::string bridge_script(const base::Json& os_facts);

// The script that delivers one event to the page's listeners.
std::string event_script(std::string_view event, std::string_view payload_json);

// The reply envelope the page's `invoke` unwraps.
std::string ok_envelope(std::string_view value_json);
std::string error_envelope(std::string_view error);

}  // namespace quorvel::framework

#pragma once
// What the running copy does when the program is started again: bring window "main" forward
// and hand every "quorvel://" argument to the page as "deep-link-received".
#include <string>
#include <string_view>
#include <vector>

#include "framework/app_handle.hpp"

namespace quorvel::app {

inline constexpr std::string_view kDeepLinkReceivedEvent = "deep-link-received";

// Runs on the main thread with the later start's arguments (its program path may be among
// them) and working directory; never fails, never blocks.
void on_second_instance(framework::AppHandle& app, const std::vector<std::string>& argv,
                        const std::string& cwd);

}  // namespace quorvel::app

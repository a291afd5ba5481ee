#pragma once
// Process start-up: the fixed order in which the shell brings the application up.
#include <memory>
#include <string>
#include <vector>

#include "framework/app_handle.hpp"
#include "framework/config.hpp"

namespace quorvel::app {

// What the process was started with, beyond the program name.
struct StartArguments {
  bool automation = false;
  std::vector<std::string> rest;
};

StartArguments parse_start_arguments(int argc, char** argv);

[[noreturn]] void run_application(int argc, char** argv);

// Runs once when the window exists, before any command is served.
void setup_application(framework::AppHandle& app);

// Builds the configuration on a thread with an 8 MiB stack and waits for it.
framework::Context build_context_on_startup_thread(
    std::shared_ptr<const framework::AssetStore> assets);

}  // namespace quorvel::app

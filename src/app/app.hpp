#pragma once
// Process start-up: the fixed order in which the shell brings the application up.
#include <string>
#include <vector>

#include "framework/app_handle.hpp"

namespace quorvel::app {

// What the process was started with, beyond the program name.
struct StartArguments {
  bool automation = false;
  std::vector<std::string> rest;
};

StartArguments parse_start_arguments(int argc, char** argv);

[[noreturn]] void run_application(int argc, char** argv);

// Runs once when the window exists, in the copy of the program that serves commands. The
// stored sign-in is read back on a thread of its own from the start; what reads the sign-in
// waits for it.
void setup_application(framework::AppHandle& app);

}  // namespace quorvel::app

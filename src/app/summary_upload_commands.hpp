#pragma once
// The app's own command that hands one file the page names to the summary service. It needs the
// rule for the user's files and the cloud upload, which only the composition root sees both of.
#include "base/command.hpp"

namespace quorvel::app {

base::CommandTable summary_upload_commands() noexcept;

}  // namespace quorvel::app

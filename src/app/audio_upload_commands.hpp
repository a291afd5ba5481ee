#pragma once
// The app's own command: stopping an audio recording and handing its file to the uploads. It
// needs the audio recorder and the cloud uploads, which only the composition root sees both of.
#include "base/command.hpp"

namespace quorvel::app {

base::CommandTable audio_upload_commands() noexcept;

}  // namespace quorvel::app

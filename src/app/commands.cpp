/*
 * Gathers the command tables of the subsystems and of the app itself into one set, built on the
 * first call and lent by reference from then on.
 */
#include "app/commands.hpp"

#include "app/audio_upload_commands.hpp"
#include "app/summary_upload_commands.hpp"
#include "app/unsent_recordings.hpp"
#include "audio/recorder_commands.hpp"
#include "auth/auth_commands.hpp"
#include "live/caption_commands.hpp"
#include "telemetry/reporting_switch.hpp"
#include "video/media_commands.hpp"
#include "video/recorder_commands.hpp"

namespace quorvel::app {

const CommandSet& app_commands() {
  // A table left out of this list leaves its commands unknown to the set.
  static const CommandSet commands{
      audio::audio_commands(),  auth::auth_commands(),           summary_upload_commands(),
      audio_upload_commands(),  video::media_commands(),         video::screen_commands(),
      live::caption_commands(), telemetry::telemetry_commands(), unsent_recording_commands(),
  };
  return commands;
}

}  // namespace quorvel::app

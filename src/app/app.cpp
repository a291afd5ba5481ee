#include "app/app.hpp"

#include <cstdlib>

#include "app/commands.hpp"
#include "app/context.hpp"
#include "app/env_file.hpp"
#include "app/second_instance.hpp"
#include "app/unsent_recordings.hpp"
#include "audio/recorder.hpp"
#include "auth/auth_state.hpp"
#include "base/log.hpp"
#include "base/panic.hpp"
#include "base/runtime.hpp"
#include "base/test_overrides.hpp"
#include "framework/application.hpp"
#include "framework/assets.hpp"
#include "framework/glib_log.hpp"
#include "framework/services/https.hpp"
#include "framework/services/services.hpp"
#include "live/caption.hpp"
#include "net/http_client.hpp"
#include "platform/desktop.hpp"
#include "platform/dialog.hpp"
#include "platform/folders.hpp"
#include "telemetry/automation_probe.hpp"
#include "telemetry/error_reporting.hpp"
#include "telemetry/log_setup.hpp"
#include "telemetry/panic_hook.hpp"
#include "video/recorder.hpp"
#include "video/screen_check.hpp"

namespace quorvel::app {
using namespace quorvel::base;
using namespace quorvel::audio;
using namespace quorvel::auth;
using namespace quorvel::live;
using namespace quorvel::video;
namespace {

constexpr std::string_view kTarget = "meeting_core";

// The build for trying the program against the local stand-in of the cloud names the stand-in's
// origin and that of its speech service (session request and socket); such a build also honours
// the test overrides without --automation. A normal build names none.
#ifdef QUORVEL_LOCAL_CLOUD_ORIGIN
constexpr bool kLocalCloudBuild = true;
const std::vector<std::string> kExtraConnectSources = {
    QUORVEL_LOCAL_CLOUD_ORIGIN, QUORVEL_LOCAL_SPEECH_ORIGIN, QUORVEL_LOCAL_SPEECH_SOCKET_ORIGIN};
#else
constexpr bool kLocalCloudBuild = false;
const std::vector<std::string> kExtraConnectSources = {};
#endif

}  // namespace

StartArguments parse_start_arguments(int argc, char** argv) {
  StartArguments out;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--automation") {
      out.automation = true;
    } else {
      out.rest.emplace_back(arg);
    }
  }
  return out;
}

void setup_application(framework::AppHandle& app) {
  // Here, not at start: only the copy that serves commands tidies the token folder, since a
  // second start's tidying could race the first copy's saves.
  runtime::spawn_detached(
      [auth = app.states().get<SharedAuthState>()] { remove_stale_token_temporaries(*auth); });
  logging::info(kTarget, "production build \u2014 using system environment variables");
  logging::info(kTarget, "ensure GCP_SA_* environment variables are set in the system");
  logging::info(kTarget, "deep-link plugin initialized");
  logging::info(kTarget, "deep link scheme 'quorvel' is registered with the OS");
  logging::info(kTarget, "audio recorder initialized");
  logging::info(kTarget, "video recorder initialized");
}

void run_application(int argc, char** argv) {
  set_thread_name("main");
  guard_main_thread([&] {
    const StartArguments start = parse_start_arguments(argc, argv);
    // Before anything reads an override or sends a token.
    allow_test_overrides(start.automation || kLocalCloudBuild);

    // A missing or broken .env is no reason to stop; logging is not up yet to say so.
    (void)load_env_file();

    // Guards live as long as this frame, which never returns.
    const auto reporting_guard = telemetry::init_error_reporting();
    set_panic_hook(telemetry::panic_hook(take_panic_hook()));
    const auto log_folder = platform::app_data_subfolder(telemetry::kLogFolderName);
    const auto log_guard = telemetry::init_logging(
        log_folder ? std::optional<std::filesystem::path>(*log_folder) : std::nullopt);
    framework::route_platform_logs();

    auto audio = AudioRecorder::create();
    if (!audio) panic("Failed to initialize audio recorder: " + audio.error());
    auto audio_recorder = std::make_shared<Locked<AudioRecorder>>(std::move(*audio));
    auto video_recorder = std::make_shared<Locked<VideoRecorder>>(VideoRecorder::create());
    auto auth_state = std::make_shared<SharedAuthState>();
    // From the first moment, on a thread of its own: the keyring may be slow to answer or wait
    // on its unlock, and neither the window, the page's load nor a command that does not ask
    // for the sign-in waits for it.
    start_restore(auth_state);
    auto caption_slot = std::make_shared<CaptionSlot>();
    // Takes never handed to the cloud, known again at the next start; without the data folder
    // none is noted (the state stays empty).
    std::shared_ptr<base::TakeJournal> takes;
    if (auto folder = platform::app_data_dir()) {
      takes = std::make_shared<UnsentRecordings>(*folder / kUnsentRecordingsFile);
    } else {
      logging::warn("meeting_core", "no journal of takes not yet uploaded",
                    {{"error", folder.error()}});
    }
    video::set_privacy_settings_opener(platform::open_privacy_settings);

    // Collected now: a name stated twice stops the program here.
    const CommandSet* commands = &app_commands();

    framework::Builder builder;
    builder.single_instance(on_second_instance)
        .service("dialog")
        .manage(platform::native_dialog_service())
        .manage(audio_recorder)
        .manage(video_recorder)
        .manage(auth_state)
        .manage(caption_slot)
        .manage(takes)
        .service("fs")
        .service("deep-link")
        .service("opener")
        .service("http")
        .service("os")
        .service("notification")
        .service("updater")
        .setup([automation = start.automation](framework::AppHandle& app) {
          setup_application(app);
          if (automation) telemetry::run_automation_probe();
        })
        .invoke_handler([commands](Call& call) { return dispatch_command(*commands, call); })
        .service_handler(framework::services::service_handler({.program_file = std::nullopt}));

    // The test authority (QUORVEL_TEST_CA_FILE) counts only where the overrides do; then the
    // uploads, the http service and the web view all trust it.
    const auto authority =
        framework::services::test_override(framework::services::kTestCaFileVariable);
    net::http::set_trusted_authority_file(authority);

    auto context = generate_context(framework::embedded_assets(), kExtraConnectSources);
    builder.run(std::move(context), framework::RunOptions{.automation = start.automation,
                                                          .args = start.rest,
                                                          .test_authority_file = authority});
  });
  std::_Exit(kPanicExitCode);
}

}  // namespace quorvel::app

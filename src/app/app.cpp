#include "app/app.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/context.hpp"
#include "app/dispatcher.hpp"
#include "app/env_file.hpp"
#include "app/second_instance.hpp"
#include "audio/recorder.hpp"
#include "audio/recorder_commands.hpp"
#include "auth/auth_commands.hpp"
#include "auth/auth_state.hpp"
#include "base/log.hpp"
#include "base/panic.hpp"
#include "base/runtime.hpp"
#include "cloud/upload_commands.hpp"
#include "framework/application.hpp"
#include "framework/assets.hpp"
#include "framework/glib_log.hpp"
#include "framework/services/https.hpp"
#include "framework/services/services.hpp"
#include "live/caption.hpp"
#include "live/caption_commands.hpp"
#include "net/http_client.hpp"
#include "platform/dialog.hpp"
#include "telemetry/automation_probe.hpp"
#include "telemetry/error_reporting.hpp"
#include "telemetry/log_setup.hpp"
#include "telemetry/panic_hook.hpp"
#include "video/media_commands.hpp"
#include "video/recorder.hpp"

namespace quorvel::app {
using namespace quorvel::base;
using namespace quorvel::audio;
using namespace quorvel::auth;
using namespace quorvel::cloud;
using namespace quorvel::live;
using namespace quorvel::video;
namespace {

constexpr std::string_view kTarget = "meeting_core";
constexpr std::size_t kStartupStackBytes = 8 * 1024 * 1024;

// The build for trying the program against the local stand-in of the cloud names the stand-in's
// origin; such a build also honours the test overrides without --automation. A normal build
// names none.
#ifdef QUORVEL_LOCAL_CLOUD_ORIGIN
constexpr bool kLocalCloudBuild = true;
const std::vector<std::string> kExtraConnectSources = {QUORVEL_LOCAL_CLOUD_ORIGIN};
#else
constexpr bool kLocalCloudBuild = false;
const std::vector<std::string> kExtraConnectSources = {};
#endif

struct StartupJob {
  std::shared_ptr<const framework::AssetStore> assets;
  framework::Context context;
};

void* context_thread_main(void* raw) {
  auto* job = static_cast<StartupJob*>(raw);
  set_thread_name("startup");
  try {
    job->context = generate_context(job->assets, kExtraConnectSources);
  } catch (...) {
    run_panic_hook(panic_info_from(std::current_exception()));
    std::fputs("building the generated application context panicked\n", stderr);
    std::fflush(stderr);
    std::_Exit(kPanicExitCode);
  }
  return nullptr;
}

void register_commands(CommandTable& table) {
  register_audio_commands(table);
  register_auth_commands(table);
  register_upload_commands(table);
  register_caption_commands(table);
  register_media_commands(table);
}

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

framework::Context build_context_on_startup_thread(
    std::shared_ptr<const framework::AssetStore> assets) {
  StartupJob job{std::move(assets), {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStartupStackBytes);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, &context_thread_main, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) panic(std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc));
  pthread_join(thread, nullptr);
  return std::move(job.context);
}

void setup_application(framework::AppHandle& app) {
  // The stored sign-in is back in memory before the first command is served.
  auto auth = app.states().get<SharedAuthState>();
  runtime::block_on([&auth] {
    if (auto stored = load_persisted_auth()) restore_persisted_auth(*auth, *stored);
  });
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
    const bool test_overrides = start.automation || kLocalCloudBuild;

    // A missing or broken .env is no reason to stop; logging is not up yet to say so.
    (void)load_env_file();

    // Guards live as long as this frame, which never returns.
    const auto reporting_guard = telemetry::init_error_reporting();
    set_panic_hook(telemetry::panic_hook(take_panic_hook()));
    const auto log_guard = telemetry::init_logging();
    framework::route_platform_logs();

    auto audio = AudioRecorder::create();
    if (!audio) panic("Failed to initialize audio recorder: " + audio.error());
    auto audio_recorder = std::make_shared<Locked<AudioRecorder>>(std::move(*audio));
    auto video_recorder = std::make_shared<Locked<VideoRecorder>>(VideoRecorder::create());
    auto auth_state = std::make_shared<SharedAuthState>();
    auto caption_slot = std::make_shared<CaptionSlot>();

    register_commands(command_table());

    framework::Builder builder;
    builder.single_instance(on_second_instance)
        .service("dialog")
        .manage(platform::native_dialog_service())
        .manage(audio_recorder)
        .manage(video_recorder)
        .manage(auth_state)
        .manage(caption_slot)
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
        .invoke_handler([](Call& call) { return dispatch_command(call); })
        .service_handler(framework::services::service_handler(
            {.program_file = std::nullopt, .test_overrides = test_overrides}));

    // The test authority (QUORVEL_TEST_CA_FILE) counts only where the overrides do; then the
    // uploads, the http service and the web view all trust it.
    const auto authority =
        framework::services::test_override(framework::services::kTestCaFileVariable);
    net::http::set_trusted_authority_file(authority);

    auto context = build_context_on_startup_thread(framework::embedded_assets());
    builder.run(std::move(context), framework::RunOptions{.automation = start.automation,
                                                          .args = start.rest,
                                                          .test_authority_file = authority});
  });
  std::_Exit(kPanicExitCode);
}

}  // namespace quorvel::app

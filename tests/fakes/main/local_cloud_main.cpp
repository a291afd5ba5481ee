// quorvel-local-cloud: the stand-in of the maker's services as a program of its own, for
// `scripts/run.sh --local-cloud` and the whole-program suite.
//   --port N --cert FILE --key FILE [--host H] [--ready-file FILE] [--session-file FILE]
//   [--update-key-file FILE] [--update-version V] [--update-file FILE] [--demo-email E]
//   [--demo-password P] [--speech-port N]
// Prints the demo account, then serves until SIGINT or SIGTERM. --session-file writes a token
// file of the demo user (0600), so the program started on it begins signed in.
// --update-key-file makes a signing key for this run, serves a signed update feed (version V,
// default the program's own 2.0.0, so nothing is offered) and writes the public key's setting
// form (QUORVEL_UPDATE_PUBKEY) to FILE. The release is a line of text, or the bytes of
// --update-file (a download large enough to show its progress), signed as a release is: its
// trusted comment names version V.
// --speech-port runs the stand-in of the live speech service beside it on that port (https and
// wss, the same certificate), which answers every audio stream with a few scripted lines.
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "fakes/fake_speech.hpp"
#include "fakes/local_cloud.hpp"
#include "fakes/speech_script.hpp"
#include "fakes/update_feed.hpp"

namespace {

quorvel::test::LocalCloud* g_cloud = nullptr;

void on_signal(int) {
  if (g_cloud) g_cloud->stop();
}

}  // namespace

int main(int argc, char** argv) {
  quorvel::test::LocalCloudOptions options;
  std::string ready_file;
  std::string session_file;
  std::string update_key_file;
  std::string update_version = "2.0.0";
  std::string update_file;
  int speech_port = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--port") {
      options.port = std::stoi(value);
    } else if (name == "--cert") {
      options.cert_file = value;
    } else if (name == "--key") {
      options.key_file = value;
    } else if (name == "--host") {
      options.host = value;
    } else if (name == "--demo-email") {
      options.demo_email = value;
    } else if (name == "--demo-password") {
      options.demo_password = value;
    } else if (name == "--update-key-file") {
      update_key_file = value;
    } else if (name == "--update-version") {
      update_version = value;
    } else if (name == "--update-file") {
      update_file = value;
    } else if (name == "--session-file") {
      session_file = value;
    } else if (name == "--speech-port") {
      speech_port = std::stoi(value);
    } else if (name == "--ready-file") {
      ready_file = value;
    } else {
      std::cerr << "quorvel-local-cloud: unknown option " << name << "\n";
      return 2;
    }
  }
  if (options.cert_file.empty() || options.key_file.empty()) {
    std::cerr << "quorvel-local-cloud: --cert and --key are required\n";
    return 2;
  }
  try {
    quorvel::test::LocalCloud cloud(options);
    g_cloud = &cloud;
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    std::cout << "Local cloud on " << cloud.origin() << "\n"
              << "Demo account: " << options.demo_email << " / " << options.demo_password
              << std::endl;
    if (!session_file.empty()) {
      std::filesystem::create_directories(std::filesystem::path(session_file).parent_path());
      const int fd = ::open(session_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
      if (fd < 0) throw std::runtime_error("cannot write " + session_file);
      const std::string text = cloud.demo_token_file().dump();
      const bool written =
          ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      ::close(fd);
      if (!written) throw std::runtime_error("cannot write " + session_file);
    }
    std::optional<quorvel::test::ScratchDir> keys;
    if (!update_key_file.empty()) {
      keys.emplace();
      auto key = quorvel::test::MinisignKey::create(*keys, "update");
      if (!key) throw std::runtime_error("minisign could not make a signing key");
      const std::string release = update_file.empty() ? keys->file("release") : update_file;
      if (update_file.empty()) {
        quorvel::test::write_bytes(release, "Quorvel AI " + update_version + " (local stand-in)\n");
      } else if (!std::filesystem::is_regular_file(release)) {
        throw std::runtime_error("no release file " + release);
      }
      auto signature = key->sign_release(release, update_version);
      if (!signature) throw std::runtime_error("minisign could not sign the release");
      utsname machine{};
      ::uname(&machine);
      cloud.set_update_feed(update_version, machine.machine, quorvel::test::file_bytes(release),
                            *signature);
      quorvel::test::write_bytes(update_key_file, key->public_key_setting());
    }
    std::optional<quorvel::test::FakeSpeech> speech;
    if (speech_port > 0) {
      speech.emplace(quorvel::test::FakeSpeechOptions{
          .cert_file = options.cert_file, .key_file = options.key_file, .port = speech_port});
      if (!speech->running()) {
        throw std::runtime_error("port " + std::to_string(speech_port) +
                                 " for the speech stand-in is taken");
      }
      speech->script(quorvel::test::scripted_caption_messages());
      std::cout << "Speech stand-in on " << speech->origin() << std::endl;
    }
    std::thread server([&] { cloud.run(); });
    if (!ready_file.empty()) {
      // Written once the socket is bound, so a reader can connect at once.
      std::ofstream(ready_file) << cloud.origin() << "\n";
    }
    server.join();
    g_cloud = nullptr;
  } catch (const std::exception& e) {
    std::cerr << "quorvel-local-cloud: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

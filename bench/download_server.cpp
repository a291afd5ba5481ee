// The media link of the stand-in of the cloud as a program of its own, for bench/download.sh:
// serves FILE at /media/video.mp4 over https with the stand-in's certificate (the test
// authority's), streamed from disk; prints its address, serves until SIGTERM or SIGINT.
#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes/local_cloud.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const std::string file = argv[1];
  const auto size = static_cast<std::size_t>(std::filesystem::file_size(file));
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  // Blocked before the server's threads start, so only sigwait below receives them.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  const std::string dir = quorvel::test::test_authority_dir();
  httplib::SSLServer server((dir + "/local-cloud.crt").c_str(), (dir + "/local-cloud.key").c_str());
  server.Get("/media/video.mp4", [&](const httplib::Request&, httplib::Response& res) {
    auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
    res.set_content_provider(size, "video/mp4",
                             [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               std::vector<char> buffer(std::min<std::size_t>(length, 256 * 1024));
                               in->seekg(static_cast<std::streamoff>(offset));
                               in->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                               const auto got = static_cast<std::size_t>(in->gcount());
                               return got > 0 && sink.write(buffer.data(), got);
                             });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  std::printf("https://127.0.0.1:%d/media/video.mp4\n%s/authority.pem\n", port, dir.c_str());
  std::fflush(stdout);
  int signal_number = 0;
  sigwait(&stop, &signal_number);
  server.stop();
  serving.join();
  return 0;
}

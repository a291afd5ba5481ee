// One video download as the page starts it: the save dialog's choice (a scripted dialog
// answering OUT), then the media streamed from URL into OUT. Run by bench/download.sh.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "base/test_overrides.hpp"
#include "net/http_client.hpp"
#include "platform/dialog.hpp"
#include "video/media_download.hpp"

namespace {

using namespace quorvel;

// Events go nowhere; main-thread work runs inline.
class BenchApp final : public base::EventSink {
 public:
  [[nodiscard]] std::expected<void, std::string> emit(std::string_view,
                                                      const base::JsonText&) override {
    return {};
  }
  std::optional<std::filesystem::path> resource_dir() const override { return std::nullopt; }
  base::StateRegistry& states() override { return states_; }
  void run_on_main(std::function<void()> task) override { task(); }

 private:
  base::StateRegistry states_;
};

class ChosenPath final : public platform::DialogService {
 public:
  explicit ChosenPath(std::string path) : path_(std::move(path)) {}
  void save_file(base::EventSink&, platform::SaveDialogRequest,
                 platform::SaveDialogCallback done) override {
    done({platform::SaveDialogChoice::Kind::chosen, path_});
  }

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s AUTHORITY_PEM URL OUT\n", argv[0]);
    return 2;
  }
  net::http::set_trusted_authority_file(std::string(argv[1]));
  // The log lines of the download go to standard output; keep them out of the measurement.
  std::freopen("/dev/null", "w", stdout);
  auto app = std::make_shared<BenchApp>();
  ChosenPath dialogs(argv[3]);
  std::mutex m;
  std::condition_variable cv;
  std::optional<std::expected<std::optional<std::string>, std::string>> chosen;
  video::choose_video_download_path(app, &dialogs, "bench", "Video", argv[2], [&](auto answer) {
    std::lock_guard lock(m);
    chosen = std::move(answer);
    cv.notify_all();
  });
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return chosen.has_value(); });
  }
  if (!*chosen || !**chosen) {
    std::fprintf(stderr, "no path chosen\n");
    return 1;
  }
  const auto started = std::chrono::steady_clock::now();
  auto done = video::download_video_to_path(*app, argv[2], ***chosen);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!done) {
    std::fprintf(stderr, "download failed: %s\n", done.error().c_str());
    return 1;
  }
  std::fprintf(stderr, "downloaded in %.3f s\n", seconds);
  return 0;
}

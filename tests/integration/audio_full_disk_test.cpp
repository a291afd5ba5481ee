// Sound on a disk that fills: the test PulseAudio daemon records into a 1 MiB tmpfs. The files
// keep what the disk took, with headers that match their data; the first failed write is logged
// once; both stop commands answer that the files are incomplete.
#include <sndfile.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "audio/dual_recorder.hpp"
#include "audio/recorder.hpp"
#include "audio/wav_writer.hpp"
#include "cloud_fixture.hpp"
#include "platform/audio_capture.hpp"
#include "platform/folders.hpp"
#include "support/recorded_files.hpp"
#include "support/small_disk.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::audio;
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t kDiskBytes = 1024 * 1024;

// The test's folder inside the user's Documents, where the page may name recordings; the tmpfs
// of each case is mounted below it.
class FullDisk : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    if (auto probe = platform::make_audio_capture()->default_input_device(); !probe) {
      GTEST_SKIP() << "no PulseAudio server answers: " << probe.error();
    }
    auto recorder = AudioRecorder::create();
    ASSERT_TRUE(recorder) << recorder.error();
    app_->states().manage(std::make_shared<Locked<AudioRecorder>>(std::move(*recorder)));
    const auto documents = platform::documents_dir();
    ASSERT_TRUE(documents);
    folder_ = *documents / dir_.filename();
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // A case that failed midway leaves its recording running; its files must close first.
    if (app_->states().try_get<Locked<AudioRecorder>>()) {
      (void)call_command(app_, "stop_system_audio_recording");
    }
    disk_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    CloudTest::TearDown();
  }

  std::filesystem::path folder_;
  std::unique_ptr<SmallDisk> disk_;
};

std::size_t write_failures() {
  return LogCapture::get().with_message(kWriteFailedLog).size();
}

TEST_F(FullDisk, FilesKeepWhatTheDiskTookWithMatchingHeadersAndBothStopsSaySo) {
  struct Case {
    const char* stop;
    Json args;
    OrderedJson is_summarizing;
  };
  const Case cases[] = {
      {"stop_system_audio_recording", Json::object(), nullptr},
      {"stop_and_upload_system_audio_recording",
       {{"storageApiBaseUrl", cloud_.base_url()},
        {"allowSummarize", false},
        {"allowUploadToStorage", false}},
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    auto disk = SmallDisk::mount(folder_ / ("disk" + std::to_string(n++)), kDiskBytes);
    if (!disk) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.error();
    disk_ = std::move(*disk);
    LogCapture::get().clear();
    const auto started =
        call_command(app_, "start_system_audio_recording",
                     {{"outputPath", (disk_->path() / "meeting.wav").string()},
                      {"settings", {{"sample_rate", 44100}, {"channels", 2}, {"format", "wav"}}}});
    ASSERT_TRUE(started.ok) << started.error;
    // Both files together take about half a megabyte a second.
    ASSERT_TRUE(wait_until([] { return write_failures() > 0; }, 60s))
        << "the disk never filled; " << disk_->free_bytes() << " bytes free";
    // Buffers go on arriving and failing for a while; none of them is logged again.
    std::this_thread::sleep_for(1s);
    auto stopped = call_command(app_, c.stop, c.args);
    ASSERT_TRUE(stopped.ok) << stopped.error;
    EXPECT_EQ(write_failures(), 1u);

    const auto mic = disk_->path() / "meeting_mic.wav";
    const auto loopback = disk_->path() / "meeting_loopback.wav";
    const Json answer = stopped.json();
    ASSERT_TRUE(answer.contains("writeError")) << stopped.value;
    const std::string error = answer["writeError"].get<std::string>();
    EXPECT_TRUE(error.starts_with(std::string(kNotAllWritten) + " (")) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    // The four keys as always, then the fifth.
    EXPECT_EQ(stopped.value, to_json_text(OrderedJson{{"localFilePath", loopback.string()},
                                                      {"isSummarizing", c.is_summarizing},
                                                      {"micFilePath", mic.string()},
                                                      {"loopbackFilePath", loopback.string()},
                                                      {"writeError", error}})
                                 .text);

    std::uintmax_t on_disk = 0;
    for (const auto& file : {mic, loopback}) {
      SCOPED_TRACE(file.string());
      const auto bytes = file_bytes(file);
      ASSERT_GT(bytes.size(), kWavHeaderBytes);
      on_disk += bytes.size();
      const auto data = static_cast<std::uint32_t>(bytes.size() - kWavHeaderBytes);
      SF_INFO info{};
      SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
      ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
      sf_close(f);
      const auto header = wav_header(static_cast<std::uint16_t>(info.channels),
                                     static_cast<std::uint32_t>(info.samplerate), data);
      EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
      EXPECT_EQ(static_cast<std::uint64_t>(info.frames) * info.channels * 4, data);
    }
    EXPECT_LE(on_disk, kDiskBytes);
  }
}

}  // namespace
}  // namespace quorvel::test

// The real executable under Xvfb: what the embedded page may capture. The microphone and the
// device labels are granted to the application's own page; the mock capture devices of
// automation runs stand in for a display.
#include <gtest/gtest.h>

#include "support/app_suite.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

class MediaCaptureTest : public SharedAppSuite<MediaCaptureTest> {};

TEST_F(MediaCaptureTest, TheAppPageGetsTheMicrophoneAndLabelledDevices) {
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    (async () => {
      const stream = await navigator.mediaDevices.getUserMedia({ audio: true });
      const tracks = stream.getAudioTracks().map((t) => ({ kind: t.kind, live: t.readyState === 'live' }));
      stream.getTracks().forEach((t) => t.stop());
      const inputs = (await navigator.mediaDevices.enumerateDevices()).filter((d) => d.kind === 'audioinput');
      return { tracks, inputs: inputs.length > 0, labelled: inputs.every((d) => d.label !== '') };
    })().then(done, (e) => done({ failed: String(e) }));
  )JS");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, (Json{{"tracks", Json::array({{{"kind", "audio"}, {"live", true}}})},
                           {"inputs", true},
                           {"labelled", true}}))
      << r.value.dump();
}

TEST_F(MediaCaptureTest, TheWebViewRecordsTheMicrophoneAsMp4Slices) {
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    (async () => {
      const mic = await navigator.mediaDevices.getUserMedia({ audio: true });
      const recorder = new MediaRecorder(mic);
      const sizes = [];
      recorder.ondataavailable = (e) => sizes.push(e.data.size);
      const stopped = new Promise((resolve) => (recorder.onstop = resolve));
      recorder.start(1000);
      await new Promise((resolve) => setTimeout(resolve, 3500));
      recorder.stop();
      await stopped;
      mic.getTracks().forEach((t) => t.stop());
      return { type: recorder.mimeType.split(';')[0], bytes: sizes.reduce((a, b) => a + b, 0) > 0,
               slices: sizes.length >= 3, webm: MediaRecorder.isTypeSupported('video/webm') };
    })().then(done, (e) => done({ failed: String(e) }));
  )JS");
  ASSERT_TRUE(r.ok) << r.error;
  // MP4 only: the interface names the file after this type and, with no WebM, has the core
  // record the screen.
  EXPECT_EQ(r.value,
            (Json{{"type", "audio/mp4"}, {"bytes", true}, {"slices", true}, {"webm", false}}))
      << r.value.dump();
}

}  // namespace
}  // namespace quorvel::test

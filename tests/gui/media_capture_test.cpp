// The real executable under Xvfb: what the embedded page may capture. The microphone, display
// capture and the device labels are granted to the application's own page (pages of any other
// origin are refused: see the unit table); the mock capture devices of automation runs stand
// in for a display.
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

TEST_F(MediaCaptureTest, TheAppPageGetsADisplayCaptureFromAClick) {
  // Display capture needs a user's gesture: a button of the page, pressed through the driver.
  auto placed = session_->execute(R"JS(
    const button = document.createElement('button');
    button.id = 'share-display';
    button.textContent = 'Share';
    button.style.cssText = 'position:fixed;top:0;left:0;z-index:99999;width:80px;height:40px';
    window.__display = null;
    button.onclick = () => navigator.mediaDevices.getDisplayMedia({ video: true }).then(
      (stream) => {
        const video = stream.getVideoTracks();
        window.__display = { video: video.length, live: video.length > 0 && video[0].readyState === 'live' };
        stream.getTracks().forEach((t) => t.stop());
      },
      (e) => { window.__display = { failed: String(e) }; });
    document.body.appendChild(button);
    return true;
  )JS");
  ASSERT_TRUE(placed.ok) << placed.error;
  const std::string button = session_->find_element("#share-display");
  ASSERT_FALSE(button.empty());
  ASSERT_FALSE(session_->click(button));
  const Json display = session_->wait_for_value(
      "window.__display", Json{{"video", 1}, {"live", true}}, std::chrono::seconds(15));
  EXPECT_EQ(display, (Json{{"video", 1}, {"live", true}})) << display.dump();
  (void)session_->execute("document.getElementById('share-display').remove(); return true;");
}

}  // namespace
}  // namespace quorvel::test

// The web view's media permissions: only the application's own pages get the microphone,
// display capture and device labels; a page from anywhere else gets nothing, and no page gets
// the camera.
#include <gtest/gtest.h>

#include "framework/media.hpp"

namespace quorvel::test {
namespace {

using framework::grants_media_request;
using framework::MediaRequest;

TEST(MediaPermission, OnlyTheApplicationsOwnPagesGetMediaAndNeverTheCamera) {
  struct Case {
    MediaRequest request;
    const char* page;
    bool granted;
  };
  const Case cases[] = {
      {MediaRequest::display, "quorvel-app://localhost/meeting", true},
      {MediaRequest::microphone, "quorvel-app://localhost/meeting", true},
      {MediaRequest::device_info, "quorvel-app://localhost/index.html", true},
      {MediaRequest::camera, "quorvel-app://localhost/meeting", false},
      // Another origin, however it looks.
      {MediaRequest::display, "https://example.org/meeting", false},
      {MediaRequest::display, "quorvel-app://localhost.example.org/meeting", false},
      {MediaRequest::display, "quorvel-app://other/meeting", false},
      {MediaRequest::microphone, "http://127.0.0.1:8080/", false},
      {MediaRequest::device_info, "about:blank", false},
      {MediaRequest::display, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(grants_media_request(c.request, c.page), c.granted)
        << c.page << " / " << static_cast<int>(c.request);
  }
}

}  // namespace
}  // namespace quorvel::test

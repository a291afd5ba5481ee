#pragma once
// A stand-in for the desktop's notification daemon: owns org.freedesktop.Notifications on the
// session bus of the test (DBUS_SESSION_BUS_ADDRESS) and records every notification it gets.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _GMainLoop GMainLoop;
typedef struct _GMainContext GMainContext;

namespace quorvel::test {

struct ReceivedNotification {
  std::string app_name;
  std::string icon;
  std::string summary;
  std::string body;
  std::string desktop_entry;
};

class NotificationDaemon {
 public:
  // `markup`: whether it claims to render markup in bodies.
  explicit NotificationDaemon(bool markup = false);
  ~NotificationDaemon();
  NotificationDaemon(const NotificationDaemon&) = delete;
  NotificationDaemon& operator=(const NotificationDaemon&) = delete;

  // True once the bus name is ours.
  bool ready() const;
  std::vector<ReceivedNotification> received() const;
  bool wait_for(std::size_t count,
                std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

  // Internal: called on the daemon's thread.
  void record(ReceivedNotification n);
  void set_ready(bool owned);
  bool markup() const { return markup_; }

 private:
  void run();

  bool markup_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  bool ready_ = false;
  bool settled_ = false;
  std::vector<ReceivedNotification> received_;
};

}  // namespace quorvel::test

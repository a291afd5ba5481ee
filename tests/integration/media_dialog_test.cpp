// The save dialog through GTK under the test X server: the command runs on a worker thread, the
// chooser opens on the main thread with the proposed name and the "Video" filter, and what the
// user picks there is where the bytes land.
#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "app/commands.hpp"
#include "framework/app_handle.hpp"
#include "platform/dialog.hpp"
#include "unit/media_test_env.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::app;
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An application handle whose main-thread work goes through the GLib main loop, as the real
// framework's does.
class MainLoopApp final : public framework::AppHandle {
 public:
  [[nodiscard]] std::expected<void, std::string> emit(std::string_view, const JsonText&) override {
    return {};
  }
  std::optional<fs::path> resource_dir() const override { return std::nullopt; }
  StateRegistry& states() override { return states_; }
  void run_on_main(std::function<void()> task) override {
    // GLib hands a callback one untyped pointer, so the closure moves to the heap. The destroy
    // notify at the end of the call frees it once the source is gone, whether or not the task ran.
    auto* heap = new std::function<void()>(std::move(task));
    // Queued for the test's own loop; never run on the calling worker.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          // Removing the source makes the task one-shot; keeping it would run the same closure
          // again on later loop iterations.
          return G_SOURCE_REMOVE;
        },
        heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  }

 private:
  StateRegistry states_;
};

// Holds a command's answer for a test that polls it from another thread, hence the lock on both
// sides and the copy returned by get(). It is empty until the command answers; true goes with a
// resolved JSON text, false with an error text.
class OneAnswer final : public Responder {
 public:
  void resolve(JsonText value) override { set(true, value.text); }
  void reject(std::string error) override { set(false, error); }
  std::optional<std::pair<bool, std::string>> get() {
    std::lock_guard lock(m_);
    return answer_;
  }

 private:
  void set(bool ok, std::string text) {
    std::lock_guard lock(m_);
    answer_ = {ok, std::move(text)};
  }
  std::mutex m_;
  std::optional<std::pair<bool, std::string>> answer_;
};

// Runs the main loop until `done` holds or the deadline passes.
bool pump_until(const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Does not block when no event is waiting, so the deadline and an answer set by the worker are
    // still noticed. The short sleep below keeps the loop from spinning.
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Returns null if no chooser shows up before the limit. The pointer is borrowed from GTK, so
// callers must not free it.
GtkFileChooser* open_chooser() {
  GtkFileChooser* found = nullptr;
  pump_until([&] {
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
      // A dialog can be in the list while it is not shown, so visibility is required too.
      if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
        found = GTK_FILE_CHOOSER(w->data);
      }
    }
    // Frees only the list cells; the windows in it still belong to GTK.
    g_list_free(windows);
    return found != nullptr;
  });
  return found;
}

class MediaGtkDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    media_test_home();
    ::setenv("GTK_USE_PORTAL", "0", 1);
    // A failed assertion here skips the test body but TearDown still runs; with no worker started
    // it returns at once.
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no X display (DISPLAY is not set?)";
    app = std::make_shared<MainLoopApp>();
    app->states().manage(platform::native_dialog_service());
    dir = media_test_home() / unique_media_name("picked");
    fs::create_directories(dir);
  }

  // Starts the command on a worker thread, as the dispatcher would.
  std::shared_ptr<OneAnswer> start(const std::string& default_name) {
    auto answer = std::make_shared<OneAnswer>();
    pending = answer;
    // The main thread has to stay free to pump the loop that shows the dialog, so the command gets
    // its own thread. The answer is captured by value and stays alive with the thread.
    worker = std::thread([this, answer, default_name] {
      Call call{"save_video_file_with_dialog",
                InvokeArgs{Json{{"defaultFileName", default_name}, {"data", {7, 8, 9}}}}, "main",
                app, answer};
      run_command(test::command("save_video_file_with_dialog"), call);
    });
    return answer;
  }
  void TearDown() override {
    // Nothing is left to do if the test joined the worker itself or never started one.
    if (!worker.joinable()) return;
    // A failed test may leave the chooser open: cancel it so that the command can end.
    if (pending && !pending->get()) {
      GList* windows = gtk_window_list_toplevels();
      for (GList* w = windows; w; w = w->next) {
        if (GTK_IS_FILE_CHOOSER_DIALOG(w->data)) {
          gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_CANCEL);
        }
      }
      g_list_free(windows);
      // The response only asks for the end of the dialog; the loop must keep turning until the
      // command has seen it and answered.
      pump_until([&] { return pending->get().has_value(); });
    }
    if (pending && pending->get()) {
      worker.join();
    } else {
      // Without an answer a join could hang the whole run, and destroying a joinable std::thread
      // would terminate the process, so the thread is let go.
      worker.detach();
    }
  }

  std::shared_ptr<MainLoopApp> app;
  fs::path dir;
  std::thread worker;
  std::shared_ptr<OneAnswer> pending;
};

TEST_F(MediaGtkDialog, WritesWhereTheUserChose) {
  auto answer = start("meeting");
  GtkFileChooser* chooser = open_chooser();
  ASSERT_NE(chooser, nullptr) << "no file chooser appeared";
  gchar* proposed = gtk_file_chooser_get_current_name(chooser);
  EXPECT_STREQ(proposed, "meeting.mp4");
  g_free(proposed);
  GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
  ASSERT_NE(filter, nullptr);
  EXPECT_STREQ(gtk_file_filter_get_name(filter), "Video");

  ASSERT_TRUE(gtk_file_chooser_set_current_folder(chooser, dir.c_str()));
  // The folder change may complete only while the loop runs, so the test waits until the chooser
  // reports it before setting a name. The reported folder can be null, which counts as not there
  // yet.
  ASSERT_TRUE(pump_until([&] {
    gchar* now = gtk_file_chooser_get_current_folder(chooser);
    bool there = now && dir == now;
    g_free(now);
    return there;
  }));
  gtk_file_chooser_set_current_name(chooser, "picked.mp4");
  GtkWidget* save = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
  ASSERT_NE(save, nullptr);
  // As a click would: the chooser checks the name first, then answers.
  gtk_button_clicked(GTK_BUTTON(save));
  ASSERT_TRUE(pump_until([&] { return answer->get().has_value(); })) << "no answer";
  // Joined only after the answer has arrived: joining earlier would stop the pumping that the
  // command needs to finish.
  worker.join();
  auto [ok, text] = *answer->get();
  ASSERT_TRUE(ok) << text;
  EXPECT_EQ(text, "null");
  // These are the bytes 7, 8, 9 passed as JSON numbers in start().
  EXPECT_EQ(read_file(dir / "picked.mp4"), "\x07\x08\x09");
}

TEST_F(MediaGtkDialog, CancelAnswersSaveCancelled) {
  auto answer = start("meeting.MP4");
  GtkFileChooser* chooser = open_chooser();
  ASSERT_NE(chooser, nullptr) << "no file chooser appeared";
  gchar* proposed = gtk_file_chooser_get_current_name(chooser);
  // An extension in capitals already counts: "meeting.MP4" is proposed as given, while "meeting"
  // in the test above became "meeting.mp4".
  EXPECT_STREQ(proposed, "meeting.MP4");
  g_free(proposed);
  gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
  ASSERT_TRUE(pump_until([&] { return answer->get().has_value(); })) << "no answer";
  worker.join();
  EXPECT_EQ(*answer->get(), (std::pair<bool, std::string>{false, "Save cancelled"}));
}

TEST_F(MediaGtkDialog, ASecondDialogWhileOneIsOpenIsRefused) {
  auto first = start("first");
  GtkFileChooser* chooser = open_chooser();
  ASSERT_NE(chooser, nullptr) << "no file chooser appeared";
  auto second = std::make_shared<OneAnswer>();
  // Joined at once with no pumping in between, so the refusal must not wait for the main loop; a
  // command that did would hang here.
  std::thread([this, second] {
    Call call{"save_video_file_with_dialog",
              InvokeArgs{Json{{"defaultFileName", "second"}, {"data", {1}}}}, "main", app, second};
    run_command(test::command("save_video_file_with_dialog"), call);
  }).join();
  ASSERT_TRUE(pump_until([&] { return second->get().has_value(); })) << "no answer";
  EXPECT_EQ(*second->get(), (std::pair<bool, std::string>{false, "A save dialog is already open"}));
  // The refused call must leave the first dialog usable: it still takes a response, and its own
  // command gets the answer.
  gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
  ASSERT_TRUE(pump_until([&] { return first->get().has_value(); })) << "no answer";
  worker.join();
  EXPECT_EQ(*first->get(), (std::pair<bool, std::string>{false, "Save cancelled"}));
}

}  // namespace
}  // namespace quorvel::test

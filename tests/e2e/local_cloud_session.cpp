#include "e2e/local_cloud_session.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/unsent_recordings.hpp"
#include "fakes/local_cloud.hpp"
#include "net/http_client.hpp"
#include "platform/folders.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

// A file that cannot be opened reads as an empty string, so failure messages can include a log
// that may not exist.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The last `lines` lines of a text.
std::string tail(const std::string& text, std::size_t lines) {
  // Searches backwards for one newline more than `lines`, since the newline that ends the text is
  // found first. For "a\nb\nc\n" and 1 line, the search stops at index 5, then at index 3, and
  // "c\n" is returned. A text with too few newlines comes back whole.
  std::size_t pos = text.size();
  for (std::size_t n = 0; n <= lines && pos > 0; ++n) {
    pos = text.rfind('\n', pos - 1);
    if (pos == std::string::npos) return text;
  }
  return text.substr(pos + 1);
}

}  // namespace

std::string LocalCloudSession::origin() {
  return "https://127.0.0.1:" + std::to_string(QUORVEL_LOCAL_CLOUD_PORT);
}

std::string LocalCloudSession::api(const std::string& service_path) {
  return origin() + service_path;
}

void LocalCloudSession::SetUp() {
  // Each flow begins without the takes an earlier flow left never uploaded (one that ended the
  // program mid-recording), whose notice would lie over this flow's first screen.
  if (const auto data = platform::app_data_path()) {
    // With the error code a failed removal does not throw, and a file that was never there is no
    // error at all.
    std::error_code ec;
    std::filesystem::remove(*data / app::kUnsentRecordingsFile, ec);
  }
  ASSERT_NO_FATAL_FAILURE(start_cloud());
  ASSERT_NO_FATAL_FAILURE(restart_program());
}

void LocalCloudSession::start_cloud() {
  authority_dir_ = test_authority_dir();
  const auto authority = authority_dir_ / "authority.pem";
  ASSERT_TRUE(std::filesystem::exists(authority)) << authority;

  // The process id keeps test processes that run side by side from seeing each other's ready file.
  // It is removed before the start because a leftover from an earlier test in this process would
  // end the wait below too early.
  const auto ready = authority_dir_ / ("ready-" + std::to_string(::getpid()));
  std::filesystem::remove(ready);
  std::vector<std::string> cloud_argv{QUORVEL_LOCAL_CLOUD_SERVER_PATH,
                                      "--port",
                                      std::to_string(QUORVEL_LOCAL_CLOUD_PORT),
                                      "--cert",
                                      (authority_dir_ / "local-cloud.crt").string(),
                                      "--key",
                                      (authority_dir_ / "local-cloud.key").string(),
                                      "--ready-file",
                                      ready.string()};
  cloud_argv.insert(cloud_argv.end(), cloud_options_.begin(), cloud_options_.end());
  cloud_ = std::make_unique<ChildProcess>(std::move(cloud_argv), std::vector<std::string>{},
                                          (authority_dir_ / "local-cloud.log").string());
  ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(ready) || !cloud_->running(); },
                         std::chrono::seconds(10)));
  ASSERT_TRUE(cloud_->running()) << "the stand-in did not start (is port "
                                 << QUORVEL_LOCAL_CLOUD_PORT << " taken?):\n"
                                 << read_file(authority_dir_ / "local-cloud.log");

  // This process reads the stand-in's records over the same https; the program gets the
  // authority through the environment it inherits from the driver.
  net::http::set_trusted_authority_file(authority.string());
  ::setenv("QUORVEL_TEST_CA_FILE", authority.c_str(), 1);
  ::setenv("QUORVEL_WEB_CONSOLE", "1", 1);
  // The program's update check asks the stand-in's feed (no update unless a test offers one),
  // so no name outside loopback is ever looked up.
  ::setenv("QUORVEL_UPDATE_FEED",
           (origin() + "/en/download/desktop-app/updates/linux/latest.json").c_str(), 1);
}

void LocalCloudSession::restart_program() {
  // Destroys the old session before the new one is built. The assignment below would on its own
  // construct the new session first, and two would exist for a moment.
  session_.reset();
  session_ = std::make_unique<AppSession>(program_, program_arguments_, program_environment_);
  ASSERT_TRUE(session_->started()) << session_->start_error();
  ASSERT_TRUE(session_->wait_for_bridge());
}

void LocalCloudSession::TearDown() {
  if (HasFailure()) {
    // WebDriver's own screenshot can hang under Xvfb; the X server is read directly instead.
    const char* display = std::getenv("DISPLAY");
    const auto picture = std::filesystem::temp_directory_path() /
                         ("quorvel-e2e-" + std::to_string(::getpid()) + ".png");
    if (display) {
      // The picture's name depends on the process id alone, so a second failing test in this
      // process writes to the same path; "-y" lets ffmpeg overwrite it without asking. The wait is
      // bounded so that a stuck grab cannot hold up the teardown.
      ChildProcess grab({"ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-i", display,
                         "-frames:v", "1", picture.string()});
      (void)grab.wait_for(std::chrono::seconds(15));
    }
    std::cerr << "---- screenshot: "
              << (std::filesystem::exists(picture) ? picture.string() : "(none taken)") << "\n";
    if (session_) {
      std::cerr << "---- the page's console and the program's output (" << session_->log_path()
                << "):\n"
                << tail(read_file(session_->log_path()), 120) << "\n";
      auto r = session_->execute("return location.href + ' | ' + document.body.innerText;");
      std::cerr << "---- page: " << (r.ok ? r.value.dump() : r.error) << "\n";
    }
    std::cerr << "---- the stand-in received:\n";
    for (const auto& q : received()) {
      std::cerr << "  " << q.value("method", "") << " " << q.value("target", "") << "\n";
    }
  }
  session_.reset();
  cloud_.reset();
}

Json LocalCloudSession::received() const {
  net::http::Request request;
  request.url = origin() + "/__local-cloud/requests";
  auto response = net::http::send(request);
  // A failed fetch counts as "nothing received", which lets wait_for_request simply try again on
  // its next pass.
  if (!response || !response->success()) return Json::array();
  // With exceptions turned off, a malformed body gives a discarded value instead of a throw.
  return Json::parse(response->body, nullptr, false);
}

bool LocalCloudSession::is_request(const Json& q, const std::string& method,
                                   const std::string& path) {
  // A missing field reads as an empty string, so an incomplete record does not match a real method
  // and path. The path must be equal in full; a prefix is not enough.
  return q.value("method", "") == method && q.value("path", "") == path;
}

// Each pass fetches the whole list again and takes the first match in its order, so a request
// recorded before this call satisfies it too.
Json LocalCloudSession::wait_for_request(const std::function<bool(const Json&)>& match,
                                         std::chrono::milliseconds timeout) const {
  Json found;
  wait_until(
      [&] {
        for (const auto& q : received()) {
          if (match(q)) {
            // Copied, because `q` refers into the array fetched for this pass, which is gone after
            // the loop.
            found = q;
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

Json LocalCloudSession::wait_for_page(const std::string& expression, const Json& expected,
                                      std::chrono::milliseconds timeout) {
  return session_->wait_for_value(expression, expected, timeout);
}

void LocalCloudSession::type_into(const std::string& css, const std::string& text) {
  const std::string element = session_->find_element(css);
  ASSERT_FALSE(element.empty()) << "no element " << css;
  auto failed = session_->type(element, text);
  ASSERT_FALSE(failed) << *failed;
}

void LocalCloudSession::replace_text(const std::string& css, const std::string& text) {
  const std::string element = session_->find_element(css);
  ASSERT_FALSE(element.empty()) << "no element " << css;
  // Spreading the value into an array counts code points, where `.length` on the string would
  // count an emoji as two. A field that has vanished counts as empty.
  auto held = session_->execute(
      "return [...(document.querySelector(arguments[0])?.value ?? '')]"
      ".length;",
      Json::array({css}));
  ASSERT_TRUE(held.ok && held.value.is_number_integer()) << held.error << held.value.dump();
  std::string keys;
  // The WebDriver key Backspace; the keys land at the end of the field.
  for (int n = held.value.get<int>(); n > 0; --n) keys += "\uE003";
  // Backspaces and text go out in one call: replacing "ab" with "xy" sends Backspace, Backspace,
  // x, y.
  auto failed = session_->type(element, keys + text);
  ASSERT_FALSE(failed) << *failed;
}

// Tries once and does not wait for the element or for anything covering it; click_once_clickable
// is for those cases.
void LocalCloudSession::click_on(const std::string& css) {
  const std::string element = session_->find_element(css);
  ASSERT_FALSE(element.empty()) << "no element " << css;
  auto failed = session_->click(element);
  ASSERT_FALSE(failed) << *failed;
}

void LocalCloudSession::click_once_clickable(const std::string& css) {
  // The driver clicks where the element is without saying when something else is on top there
  // (a toast, a closing dialog's overlay), so the page is asked first what the click would hit.
  constexpr const char* kOnTop = R"JS(
const e = document.querySelector(arguments[0]);
if (!e) return false;
e.scrollIntoView({ block: "nearest", inline: "nearest" });
const r = e.getBoundingClientRect();
const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
return hit !== null && e.contains(hit);)JS";
  // Serves as both result and message: it holds the reason the latest try failed and becomes empty
  // once a click succeeds.
  std::optional<std::string> failed = "no element " + css;
  wait_until(
      [&] {
        // Looked up anew on each pass, since the page may have replaced the element in the
        // meantime.
        const std::string element = session_->find_element(css);
        if (element.empty()) {
          failed = "no element " + css;
          return false;
        }
        auto on_top = session_->execute(kOnTop, Json::array({css}));
        if (!on_top.ok || on_top.value != true) {
          failed = "something else is on top of " + css;
          return false;
        }
        failed = session_->click(element);
        return !failed;
      },
      std::chrono::seconds(60));
  ASSERT_FALSE(failed) << *failed;
}

void LocalCloudSession::click_text(const std::string& css, const std::string& text) {
  // The element found by its text gets a mark the driver can find it by; the click itself is
  // real input.
  const std::string mark = "data-e2e-pick";
  // Old marks are cleared before the new one is set. Otherwise an element picked by an earlier
  // call could still match the mark's selector and be clicked instead.
  const std::string pick = "(() => { document.querySelectorAll('[" + mark +
                           "]').forEach((e) => e.removeAttribute('" + mark +
                           "')); const found = [...document.querySelectorAll(arguments[0])]"
                           ".find((e) => e.textContent.trim() === arguments[1]); "
                           "if (found) found.setAttribute('" +
                           mark + "', ''); return found !== undefined; })()";
  const bool found = wait_until(
      [&] {
        auto r = session_->execute("return " + pick + ";", Json::array({css, text}));
        return r.ok && r.value == true;
      },
      std::chrono::seconds(60));
  ASSERT_TRUE(found) << "no " << css << " reading \"" << text << "\"";
  ASSERT_NO_FATAL_FAILURE(click_once_clickable("[" + mark + "]"));
}

void LocalCloudSession::go_to(const std::string& path) {
  // A dialog that is closing still takes the click for a moment: click again until it goes.
  wait_until(
      [&] {
        const std::string link = session_->find_element("a[href='" + path + "']");
        if (!link.empty()) (void)session_->click(link);
        // Each click gets three seconds to take effect before the next try, within the minute
        // allowed overall.
        return wait_for_page("location.pathname", path, std::chrono::seconds(3)) == path;
      },
      std::chrono::seconds(60));
  // The loop's result is not kept, so this last check decides the test and puts the path actually
  // reached into the message.
  ASSERT_EQ(wait_for_page("location.pathname", path, std::chrono::seconds(1)), path);
}

// The text is placed after "return", so it must be a single expression, not statements. A failing
// script marks the test as failed but lets it go on with null.
Json LocalCloudSession::page_value(const std::string& expression) {
  auto r = session_->execute("return " + expression + ";");
  EXPECT_TRUE(r.ok) << r.error;
  return r.ok ? r.value : Json();
}

// The selector lands between single quotes, so it must not contain one itself. The check for a
// missing element yields null instead of a script error, which lets a poll continue until the
// element appears.
std::string LocalCloudSession::text_of(const std::string& css) {
  const std::string q = "document.querySelector('" + css + "')";
  return "(" + q + " ? " + q + ".textContent : null)";
}

std::string LocalCloudSession::toast_shown(const std::string& title) {
  return "[...document.querySelectorAll('[role=status], [role=alert]')].some((e) => "
         "e.textContent.includes('" +
         title + "'))";
}

std::string LocalCloudSession::present(const std::string& testid) {
  // The id stands unquoted in the selector, so it must be a plain CSS identifier such as
  // summary-progress.
  return "document.querySelector('[data-testid=" + testid + "]') !== null";
}

std::string LocalCloudSession::row_titled(const std::string& title) {
  return "[...document.querySelectorAll('[data-testid=recording-row] div.truncate')]"
         ".some((e) => e.textContent === '" +
         title + "')";
}

std::optional<std::filesystem::path> LocalCloudSession::record_until(const std::string& prefix,
                                                                     const std::string& suffix,
                                                                     std::uint64_t bytes,
                                                                     std::chrono::seconds within) {
  // Reaches back one second, because a file time stored more coarsely than the clock could
  // otherwise fall before the click.
  const auto began = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
  click_on("[data-testid=record-button]");
  EXPECT_EQ(wait_for_page(text_of("[data-testid=recording-status]"), "Recording",
                          std::chrono::seconds(60)),
            "Recording");
  std::optional<std::filesystem::path> file;
  const bool written = wait_until(
      [&] {
        // Searched again on each pass, since the file may appear only some time after the status
        // changes.
        file = newest_recording(prefix, suffix, began);
        return file && size_of(*file) > bytes;
      },
      within);
  EXPECT_TRUE(written) << "no " << prefix << "*" << suffix << " of more than " << bytes
                       << " bytes in " << recordings_folder();
  // `file` may hold a recording that never grew past `bytes`, so the outcome of the wait decides
  // what is returned.
  return written ? file : std::nullopt;
}

void LocalCloudSession::leave_while_starting() {
  // Both clicks run inside one script, so the page cannot finish an asynchronous start between
  // them. Two separate driver clicks would leave a gap in which it could.
  auto left = session_->execute(R"JS(
    document.querySelector('[data-testid=record-button]').click();
    document.querySelector("header a[href='/dashboard']").click();
    return true;
  )JS");
  ASSERT_TRUE(left.ok) << left.error;
  ASSERT_EQ(wait_for_page("location.pathname", "/dashboard"), "/dashboard");
  ASSERT_EQ(wait_for_page(present("header-recording"), true, std::chrono::seconds(60)), true);
}

// The expectations are not fatal: a missed stage is recorded and the later ones are still awaited,
// up to 390 seconds in all (240 + 90 + 60).
void LocalCloudSession::follow_summary_to_done() {
  // The stop runs first ("Stopping..."): a screen recording is combined before its upload,
  // which takes a while on a busy machine.
  EXPECT_EQ(wait_for_page(present("summary-progress"), true, std::chrono::seconds(240)), true)
      << "no summary progress on the card";
  EXPECT_EQ(wait_for_page(present("summary-completed"), true, std::chrono::seconds(90)), true)
      << "the summary never completed on the card";
  EXPECT_EQ(
      wait_for_page(text_of("[data-testid=recording-status]"), "Ready", std::chrono::seconds(60)),
      "Ready");
}

void LocalCloudSession::open_meeting_screen() {
  click_on("header a[href='/meeting']");
  ASSERT_EQ(wait_for_page("location.pathname", "/meeting"), "/meeting");
  ASSERT_EQ(wait_for_page(text_of("[data-testid=recording-status]"), "Ready"), "Ready");
}

void LocalCloudSession::choose_format(const std::string& format) {
  click_on("button[aria-label='Recording settings']");
  click_on("[data-testid=setting-format] option[value=" + format + "]");
  click_on("[data-testid=recording-settings-close]");
  std::string upper = format;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF. Digits pass unchanged, so "mp4" becomes "MP4".
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_EQ(wait_for_page(text_of("[data-testid=format-badge]"), upper), upper);
}

void LocalCloudSession::submit_sign_in(const std::string& password) {
  // Gives null while there is no heading yet, so the wait below goes on instead of reading the
  // text of a missing element.
  constexpr const char* kHeading =
      "document.querySelector('h1') && document.querySelector('h1').textContent";
  ASSERT_EQ(wait_for_page(kHeading, "LOGIN TO QUORVEL AI"), "LOGIN TO QUORVEL AI");
  ASSERT_NO_FATAL_FAILURE(replace_text("input[type=email]", LocalCloudOptions{}.demo_email));
  ASSERT_NO_FATAL_FAILURE(replace_text("input[type=password]", password));
  ASSERT_NO_FATAL_FAILURE(click_once_clickable("button[type=submit]"));
}

std::string LocalCloudSession::sign_in_through_form() {
  submit_sign_in(LocalCloudOptions{}.demo_password);
  // ASSERT macros need a function that returns void, so a fatal failure in submit_sign_in is
  // checked by hand here. Without this the waits below would run their full time on a form that
  // was never submitted.
  if (HasFatalFailure()) return {};
  EXPECT_EQ(wait_for_page(text_of("[data-testid=page-title]"), "Dashboard"), "Dashboard");
  EXPECT_EQ(wait_for_page("location.pathname", "/dashboard"), "/dashboard");
  return held_bearer();
}

std::string LocalCloudSession::held_bearer() {
  auto headers = session_->execute_async(kInvokeScript, Json::array({"get_auth_headers", {}}));
  // The object check must come before `value`, which throws on anything else. The script can also
  // succeed while the invoked command reports a failure, hence the separate look at "ok".
  if (!headers.ok || !headers.value.is_object() || headers.value.value("ok", false) != true) {
    ADD_FAILURE() << "no auth headers: " << headers.error << headers.value.dump();
    return {};
  }
  const std::string bearer = headers.value["value"].value("Authorization", "");
  // A bearer of another form fails the test but is still returned.
  EXPECT_TRUE(bearer.starts_with("Bearer acc_")) << headers.value.dump();
  return bearer;
}

void LocalCloudSession::open_the_library() {
  // The sign-in's own checks partly let the test go on; an empty bearer stops it here.
  ASSERT_FALSE(sign_in_through_form().empty());
  ASSERT_EQ(wait_for_page(row_titled(kNewestTitle), true, std::chrono::seconds(60)), true)
      << "the dashboard never listed the seeded recordings";
}

std::uint64_t LocalCloudSession::size_of(const std::filesystem::path& file) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(file, ec);
  // On an error file_size returns the largest possible value, which would pass a "more than this
  // many bytes" check, so it is turned into 0.
  return ec ? 0 : n;
}

std::filesystem::path LocalCloudSession::recordings_folder() {
  return std::filesystem::path(std::getenv("HOME")) / "Downloads" / "QuorvelAI" / "Recordings";
}

std::optional<std::filesystem::path> LocalCloudSession::newest_recording(
    const std::string& prefix, const std::string& suffix, std::filesystem::file_time_type since) {
  std::optional<std::filesystem::path> newest;
  // Starting from `since` makes one comparison serve both as the age limit and as the search for
  // the maximum. With `since` at 10 and files at 9, 12 and 11, the one at 12 is returned.
  std::filesystem::file_time_type newest_time = since;
  std::error_code ec;
  // If the folder cannot be opened, the error code makes this an empty range, and the answer is
  // "no file" instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(recordings_folder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) continue;
    // A file that vanishes after being listed gets the earliest possible time here and so drops
    // out of the comparison.
    const auto t = entry.last_write_time(ec);
    if (t >= newest_time) {
      newest = entry.path();
      newest_time = t;
    }
  }
  return newest;
}

}  // namespace quorvel::test

#include "e2e/local_cloud_session.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "fakes/local_cloud.hpp"
#include "net/http_client.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The last `lines` lines of a text.
std::string tail(const std::string& text, std::size_t lines) {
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
  authority_dir_ = test_authority_dir();
  const auto authority = authority_dir_ / "authority.pem";
  ASSERT_TRUE(std::filesystem::exists(authority)) << authority;

  const auto ready = authority_dir_ / ("ready-" + std::to_string(::getpid()));
  std::filesystem::remove(ready);
  cloud_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{
          QUORVEL_LOCAL_CLOUD_SERVER_PATH, "--port", std::to_string(QUORVEL_LOCAL_CLOUD_PORT),
          "--cert", (authority_dir_ / "local-cloud.crt").string(), "--key",
          (authority_dir_ / "local-cloud.key").string(), "--ready-file", ready.string()},
      std::vector<std::string>{}, (authority_dir_ / "local-cloud.log").string());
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
  session_ = std::make_unique<AppSession>(QUORVEL_LOCAL_CLOUD_APP_PATH);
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
  if (!response || !response->success()) return Json::array();
  return Json::parse(response->body, nullptr, false);
}

Json LocalCloudSession::wait_for_request(const std::function<bool(const Json&)>& match,
                                         std::chrono::milliseconds timeout) const {
  Json found;
  wait_until(
      [&] {
        for (const auto& q : received()) {
          if (match(q)) {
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

void LocalCloudSession::click_on(const std::string& css) {
  const std::string element = session_->find_element(css);
  ASSERT_FALSE(element.empty()) << "no element " << css;
  auto failed = session_->click(element);
  ASSERT_FALSE(failed) << *failed;
}

}  // namespace quorvel::test

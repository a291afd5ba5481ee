/*
 * Runs the application under WebKitWebDriver and talks to the driver over local HTTP. The
 * constructor starts the driver, waits for its status, then creates the session whose id prefixes
 * the later calls, so a caller must check started() before using them. Page scripts, input and
 * prompts go through request, which reports a failed transfer as status 0 and a null answer.
 * Process lookups read /proc instead, starting at the driver's pid. The destructor ends the
 * session, makes sure the application's processes end, and drops the driver last.
 */
#include "support/webdriver.hpp"

#include <curl/curl.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;
// Used twice: as the session's script limit and, with 60 s added, as the limit of each HTTP
// request.
constexpr std::chrono::milliseconds kScriptTimeout = 120s;

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  // Any other number would make libcurl abort the transfer.
  return size * count;
}

}  // namespace

std::string app_binary() {
  if (const char* env = std::getenv("QUORVEL_APP_BINARY")) return env;
  return QUORVEL_APP_PATH;
}

AppSession::AppSession(std::string binary, std::vector<std::string> args,
                       std::vector<std::string> env) {
  // The port was free when picked, but another test's connection can take it before the
  // driver listens; the driver then ends at once, and a new port is tried.
  bool up = false;
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = free_port();
    log_path_ = "/tmp/quorvel-webdriver-" + std::to_string(port_) + ".log";
    driver_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"WebKitWebDriver", "--port=" + std::to_string(port_)}, env,
        log_path_);
    // The wait also ends when the driver dies, so a lost port costs one short attempt instead of
    // the full minute.
    const bool settled = wait_until(
        [&] {
          long status = 0;
          request("GET", "/status", nullptr, &status);
          return status == 200 || !driver_->running();
        },
        std::chrono::seconds(60));
    // Settled alone is not enough: it is also true for a driver that ended, and a 200 could come
    // from whoever else took the port.
    up = settled && driver_->running();
    // Neither answering nor ended within the wait: another port would not help.
    if (up || !settled) break;
  }
  if (!up) {
    start_error_ = "WebKitWebDriver did not answer";
    return;
  }
  // The switch comes first, ahead of the caller's own arguments.
  Json all_args = Json::array({"--automation"});
  for (auto& a : args) all_args.push_back(a);
  Json caps = {{"capabilities",
                {{"alwaysMatch",
                  {{"webkitgtk:browserOptions", {{"binary", binary}, {"args", all_args}}}}}}}};
  long status = 0;
  Json answer = request("POST", "/session", &caps, &status);
  // A missing session id counts as failure even with status 200, because started() looks only at
  // `session_id_`. The driver is left running here and goes with the destructor.
  if (status != 200 || !answer.contains("value") || !answer["value"].contains("sessionId")) {
    start_error_ = "session not created: " + answer.dump();
    return;
  }
  session_id_ = answer["value"]["sessionId"].get<std::string>();
  // The driver's own limit for a script is 30 s; a command that checks the display and starts
  // FFmpeg takes longer than that on a loaded machine. A script that hangs still fails, later.
  const Json timeouts = {{"script", kScriptTimeout.count()}};
  request("POST", "/session/" + session_id_ + "/timeouts", &timeouts, nullptr);
}

namespace {

// Every process started below `pid` (the driver starts the app as its child).
std::vector<pid_t> descendants(pid_t pid) {
  std::vector<pid_t> out;
  // The kernel lists the direct children as pids separated by spaces. Each one is followed by its
  // own subtree, and a process that has already gone opens no file and adds nothing.
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  pid_t child = 0;
  while (children >> child) {
    out.push_back(child);
    auto below = descendants(child);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

// A zombie has ended; only its parent has not collected it yet.
bool alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  // The line reads like "1234 (name) S ...", and the name may itself hold spaces or parentheses,
  // so the last closing one is used; the state letter stands two characters after it. A line too
  // short to tell counts as alive.
  auto close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() || text[close + 2] != 'Z';
}

}  // namespace

AppSession::~AppSession() {
  // The app must be gone before the next session starts: a copy left behind would take over
  // the next start as the running instance.
  const auto apps = driver_ ? descendants(driver_->pid()) : std::vector<pid_t>{};
  // The process list is taken before this request, since once a parent has ended its children can
  // no longer be found below the driver. Closing the session is the polite way out; processes
  // still alive after 5 s get SIGTERM, and after 5 s more SIGKILL.
  if (!session_id_.empty()) request("DELETE", "/session/" + session_id_, nullptr);
  auto all_gone = [&] {
    for (pid_t p : apps) {
      if (alive(p)) return false;
    }
    return true;
  };
  if (!wait_until(all_gone, std::chrono::seconds(5))) {
    for (pid_t p : apps) ::kill(p, SIGTERM);
    if (!wait_until(all_gone, std::chrono::seconds(5))) {
      for (pid_t p : apps) ::kill(p, SIGKILL);
    }
  }
  driver_.reset();
}

Json AppSession::request(const std::string& method, const std::string& path, const Json* body,
                         long* status) {
  CURL* curl = curl_easy_init();
  std::string url = "http://127.0.0.1:" + std::to_string(port_) + path;
  std::string response;
  // libcurl does not copy the POST data, so this string has to live until the transfer is done.
  std::string payload = body ? body->dump() : std::string();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
  // Longer than any script may run, so the driver's own answer comes first.
  curl_easy_setopt(
      curl, CURLOPT_TIMEOUT,
      static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(kScriptTimeout).count() +
                        60));
  // Keeps proxy settings in the environment from diverting requests meant for this machine.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  CURLcode rc = curl_easy_perform(curl);
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // Zero stands for no complete HTTP exchange, so callers that compare with 200 treat it as a
  // failure too.
  if (status) *status = rc == CURLE_OK ? code : 0;
  if (rc != CURLE_OK) return Json();
  // Text that is not JSON gives a discarded value instead of an exception; the is_object and
  // contains checks of the callers then fail on it.
  return Json::parse(response, nullptr, false);
}

ScriptResult AppSession::run_script(const std::string& mode, const std::string& script,
                                    const Json& args) {
  const Json body = {{"script", script}, {"args", args}};
  long status = 0;
  Json answer = request("POST", "/session/" + session_id_ + "/execute/" + mode, &body, &status);
  ScriptResult result;
  result.ok = status == 200;
  // When the driver gave no usable answer at all, `ok` is false and `error` stays empty.
  if (answer.is_object() && answer.contains("value")) {
    if (result.ok) {
      result.value = answer["value"];
    } else {
      result.error = answer["value"].value("message", answer.dump());
    }
  }
  return result;
}

ScriptResult AppSession::execute_async(const std::string& script, const Json& args) {
  return run_script("async", script, args);
}

ScriptResult AppSession::execute(const std::string& script, const Json& args) {
  return run_script("sync", script, args);
}

bool AppSession::wait_for_bridge() {
  return wait_until(
      [&] {
        auto r = execute(
            "return typeof window.__QUORVEL_IPC__ === 'object' && "
            "document.readyState === 'complete';");
        // A script that fails while the page is still loading just means another try.
        return r.ok && r.value == true;
      },
      std::chrono::seconds(60));
}

Json AppSession::wait_for_value(const std::string& expression, const Json& expected,
                                std::chrono::milliseconds timeout) {
  // Keeps the last value that a script really returned, so after a timeout the caller sees what
  // the page held; null means that no script succeeded.
  Json last;
  wait_until(
      [&] {
        // `expression` has to be a single JavaScript expression, because it is placed behind a
        // return.
        auto r = execute("return " + expression + ";");
        if (r.ok) last = r.value;
        return r.ok && r.value == expected;
      },
      timeout);
  return last;
}

bool AppSession::switch_to_frame(std::optional<int> index) {
  // A null id selects the top page. An index counts within the current context, so going from one
  // frame to its sibling takes a step back to the top first.
  Json body = {{"id", index ? Json(*index) : Json(nullptr)}};
  long status = 0;
  request("POST", "/session/" + session_id_ + "/frame", &body, &status);
  return status == 200;
}

Json AppSession::get(const std::string& path) {
  // Returns the driver's whole answer, with the result still inside "value".
  return request("GET", "/session/" + session_id_ + path, nullptr);
}

std::string AppSession::find_element(const std::string& css) {
  const Json body = {{"using", "css selector"}, {"value", css}};
  long status = 0;
  Json answer = request("POST", "/session/" + session_id_ + "/element", &body, &status);
  if (status != 200 || !answer.contains("value") || !answer["value"].is_object()) return {};
  // WebDriver returns an element as an object with one specially named key; its string value is
  // the id that click and type put into their paths.
  for (const auto& [key, value] : answer["value"].items()) {
    if (key.starts_with("element-") && value.is_string()) return value.get<std::string>();
  }
  return {};
}

namespace {

std::optional<std::string> driver_failure(long status, const Json& answer) {
  if (status == 200) return std::nullopt;
  if (answer.is_object() && answer.contains("value") && answer["value"].is_object()) {
    // Falls back to the whole answer when the driver gave no message. With no JSON object to read,
    // the status is reported, 0 for a failed transfer.
    return answer["value"].value("message", answer.dump());
  }
  return "driver status " + std::to_string(status);
}

}  // namespace

std::optional<std::string> AppSession::post(const std::string& path, const Json& body) {
  long status = 0;
  Json answer = request("POST", "/session/" + session_id_ + path, &body, &status);
  return driver_failure(status, answer);
}

std::optional<std::string> AppSession::click(const std::string& element) {
  // The empty object is needed: WebDriver expects a JSON object as the body of a POST even when
  // there is nothing to say.
  return post("/element/" + element + "/click", Json::object());
}

std::optional<std::string> AppSession::type(const std::string& element, const std::string& text) {
  return post("/element/" + element + "/value", {{"text", text}});
}

std::optional<std::string> AppSession::choose_file(const std::string& element,
                                                   const std::string& path) {
  // Keys sent to a file field are the paths of the files to choose.
  if (!path.starts_with('/')) return "not an absolute path: " + path;
  return type(element, path);
}

std::optional<std::string> AppSession::prompt_text() {
  long status = 0;
  Json answer = request("GET", "/session/" + session_id_ + "/alert/text", nullptr, &status);
  if (status != 200 || !answer.is_object() || !answer.contains("value")) return std::nullopt;
  // An open prompt whose text is null gives an empty string, which keeps it apart from no prompt
  // at all.
  return answer["value"].is_string() ? answer["value"].get<std::string>() : std::string();
}

std::optional<std::string> AppSession::accept_prompt() {
  return post("/alert/accept", Json::object());
}

std::optional<std::string> AppSession::dismiss_prompt() {
  return post("/alert/dismiss", Json::object());
}

std::optional<pid_t> AppSession::app_pid() {
  if (!driver_) return std::nullopt;
  std::ifstream children("/proc/" + std::to_string(driver_->pid()) + "/task/" +
                         std::to_string(driver_->pid()) + "/children");
  pid_t child = 0;
  while (children >> child) {
    // Takes the first child that is not a zombie, so a collected or finished program is not
    // reported as running.
    if (alive(child)) return child;
  }
  return std::nullopt;
}

std::vector<pid_t> AppSession::app_helpers(std::string_view name_prefix) {
  std::vector<pid_t> out;
  const auto app = app_pid();
  if (!app) return out;
  for (pid_t pid : descendants(*app)) {
    // The kernel cuts this name to 15 characters: WebKitWebProcess, with 16, reads
    // WebKitWebProces, so a longer prefix would match nothing.
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    if (std::getline(comm, name) && name.starts_with(name_prefix) && alive(pid)) {
      out.push_back(pid);
    }
  }
  return out;
}

std::string AppSession::title() {
  Json t = get("/title");
  return t.contains("value") && t["value"].is_string() ? t["value"].get<std::string>() : "";
}

}  // namespace quorvel::test

/*
 * Starts a private dbus-daemon in a fresh temporary directory and waits until its socket takes
 * connections; a failed mkdtemp or a timeout leaves started_ false. ScopedEnv saves the old value
 * before it changes a variable and puts the values back on destruction.
 */
#include "fakes/session_bus.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace quorvel::test {
namespace {

bool can_connect(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // addr starts zeroed and the last byte is left alone, so the path stays terminated;
  // /tmp/quorvel-bus-XXXXXX/bus has 27 characters.
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

SessionBus::SessionBus() {
  char tmpl[] = "/tmp/quorvel-bus-XXXXXX";
  if (!::mkdtemp(tmpl)) return;
  dir_ = tmpl;
  const std::string socket = dir_ + "/bus";
  address_ = "unix:path=" + socket;
  daemon_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                               "--address=" + address_},
      std::vector<std::string>{}, dir_ + "/daemon.log");
  started_ = wait_until([&] { return can_connect(socket); }, std::chrono::seconds(10));
}

SessionBus::~SessionBus() {
  daemon_.reset();
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

ScopedEnv::~ScopedEnv() {
  // Newest first: after set(A, 1) and set(A, 2) the saved values are the original and 1, so the
  // original must be restored last.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second) {
      ::setenv(it->first.c_str(), it->second->c_str(), 1);
    } else {
      ::unsetenv(it->first.c_str());
    }
  }
}

void ScopedEnv::remember(const std::string& name) {
  const char* old = std::getenv(name.c_str());
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
}

void ScopedEnv::set(const std::string& name, const std::string& value) {
  remember(name);
  ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnv::unset(const std::string& name) {
  remember(name);
  ::unsetenv(name.c_str());
}

}  // namespace quorvel::test

// Child processes on Linux: fork + execv, pipes drained by poll() on a thread of the child's own,
// PR_SET_PDEATHSIG so that a child never outlives us unasked. Only POSIX calls: no toolkit
// headers.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/process.hpp"

namespace quorvel::platform {
namespace {

std::string errno_text(int err) {
  return std::generic_category().message(err);
}

// PR_SET_PDEATHSIG fires when the *thread* that forked ends, not the process. Every fork
// therefore happens on this one thread, which lives as long as the process.
class ForkThread {
 public:
  static ForkThread& instance() {
    // Never destroyed: it must outlive every caller. A forked copy of this process has no
    // threads but the forking one, so it starts a keeper of its own.
    static std::mutex guard;
    static ForkThread* keeper = nullptr;
    static pid_t owner = 0;
    std::lock_guard lock(guard);
    if (keeper == nullptr || owner != ::getpid()) {
      keeper = new ForkThread();
      owner = ::getpid();
    }
    return *keeper;
  }

  void run(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    auto done = task.get_future();
    {
      std::lock_guard lock(m_);
      jobs_.push_back(std::move(task));
    }
    cv_.notify_one();
    done.get();
  }

 private:
  ForkThread() {
    std::thread([this] { loop(); }).detach();
  }

  void loop() {
    for (;;) {
      std::packaged_task<void()> job;
      {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return !jobs_.empty(); });
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::packaged_task<void()>> jobs_;
};

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Keeps our descriptors above 0-2 so that the child's dup2() onto 0, 1 and 2 never meets one
// of its own sources.
int lift_fd(int fd) {
  if (fd < 0 || fd > 2) return fd;
  int lifted = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return lifted;
}

bool make_pipe(int fds[2]) {
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  fds[0] = lift_fd(fds[0]);
  fds[1] = lift_fd(fds[1]);
  return fds[0] >= 0 && fds[1] >= 0;
}

// For a child that is to be interrupted when this program dies. The parent-death signal comes
// again each time the child passes from one of the dying program's threads to the next, and a
// second interrupt makes FFmpeg abandon the file it is closing. So the child runs below a stand-in:
// this forked copy, single-threaded, which this program's death kills, so that the child gets its
// interrupt exactly once. The stand-in holds none of the child's streams, ignores the stop
// requests sent to the child's process group, and ends as the child ended. Returns in the child;
// only async-signal-safe calls.
void become_stand_in() {
  const pid_t stand_in = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) {
    int e = errno;
    (void)!::write(3, &e, sizeof e);
    ::_exit(127);
  }
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGINT);
    if (::getppid() != stand_in) ::_exit(127);
    return;
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) ::sigaction(sig, &ignore, nullptr);
  const int null = ::open("/dev/null", O_RDWR);
  for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
  ::close(null);
  ::close(3);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
  const int sig = WTERMSIG(status);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  ::sigaction(sig, &dfl, nullptr);
  ::kill(stand_in, sig);
  ::_exit(128 + sig);
}

bool is_executable_file(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

struct Subprocess::State {
  pid_t pid = -1;
  int stdin_fd = -1;
  int out_fd = -1;
  int err_fd = -1;
  std::optional<std::size_t> keep_err_tail;
  bool in_own_group = false;
  std::thread drainer;
  // Several threads may wait for the same child; one of them joins the drainer.
  std::mutex join_m;

  std::mutex m;
  std::condition_variable cv;
  bool reaped = false;
  ProcessOutput result;

  ~State() {
    close_fd(stdin_fd);
    close_fd(out_fd);
    close_fd(err_fd);
  }

  // Reads both pipes until both close, then reaps the child. waitid(WNOWAIT) first, so that the
  // pid stays ours (no reuse) until `reaped` is set under the lock that kill() takes.
  void drain() {
    std::string out;
    std::string err;
    char buffer[65536];
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    while (open > 0) {
      int ready = ::poll(fds, 2, -1);
      if (ready < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          sinks[i]->append(buffer, static_cast<std::size_t>(n));
          if (i == 1 && keep_err_tail && err.size() > 2 * *keep_err_tail) {
            err.erase(0, err.size() - *keep_err_tail);
          }
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
          fds[i].fd = -1;
          --open;
        }
      }
    }
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    std::lock_guard lock(m);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.exit.signal = WTERMSIG(status);
    result.out = std::move(out);
    result.err = std::move(err);
    reaped = true;
    cv.notify_all();
  }
};

namespace {

// The program a request names: a bare name is looked up on the search path.
[[nodiscard]] std::expected<std::filesystem::path, std::string> resolve_program(
    const ProcessRequest& request) {
  std::filesystem::path program = request.program;
  if (program.empty()) return std::unexpected(errno_text(ENOENT));
  if (program.native().find('/') == std::string::npos) {
    auto found = find_on_search_path(program.native());
    if (!found) return std::unexpected(errno_text(ENOENT));
    program = *found;
  }
  return program;
}

// The child's standard streams and the pipe on which a failed exec reports its errno. Each end
// the parent does not keep is closed once the child has them.
struct ChildPipes {
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  int exec[2] = {-1, -1};

  void close_all() {
    for (int* p : {in, out, err, exec}) {
      close_fd(p[0]);
      close_fd(p[1]);
    }
  }
};

// The pipes of a child; its input is /dev/null unless the request pipes it.
[[nodiscard]] std::expected<ChildPipes, std::string> open_child_pipes(bool pipe_stdin) {
  ChildPipes pipes;
  bool pipes_ok = make_pipe(pipes.out) && make_pipe(pipes.err) && make_pipe(pipes.exec);
  if (pipes_ok && pipe_stdin) {
    pipes_ok = make_pipe(pipes.in);
  } else if (pipes_ok) {
    pipes.in[0] = lift_fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    pipes_ok = pipes.in[0] >= 0;
  }
  if (!pipes_ok) {
    int err = errno;
    pipes.close_all();
    return std::unexpected(errno_text(err));
  }
  return pipes;
}

// The child's side of fork(): only async-signal-safe calls, then exec; a failure writes its
// errno to fd 3 for the parent.
[[noreturn]] void exec_child(const ChildPipes& pipes, const char* program, char* const* argv,
                             pid_t parent, bool gentle) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(127);  // the parent is already gone
  if (gentle) ::setpgid(0, 0);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &dfl, nullptr);
  }
  if (::dup2(pipes.in[0], 0) < 0 || ::dup2(pipes.out[1], 1) < 0 || ::dup2(pipes.err[1], 2) < 0 ||
      ::dup2(pipes.exec[1], 3) < 0) {
    int e = errno;
    (void)!::write(pipes.exec[1], &e, sizeof e);
    ::_exit(127);
  }
  // Descriptors that other code opened without close-on-exec (sockets, the display) are no
  // business of FFmpeg's; fd 3 reports a failed exec and closes by itself on success.
  ::fcntl(3, F_SETFD, FD_CLOEXEC);
  if (::close_range(4, ~0U, 0) != 0) {
    for (int fd = 4; fd < 4096; ++fd) ::close(fd);
  }
  if (gentle) become_stand_in();
  ::execv(program, argv);
  int e = errno;
  (void)!::write(3, &e, sizeof e);
  ::_exit(127);
}

// In the parent after fork(): closes the child's ends and waits for the exec to succeed (the
// exec pipe closes empty) or report its errno, which is answered after the child is reaped.
[[nodiscard]] std::expected<void, std::string> await_exec(ChildPipes& pipes, pid_t pid) {
  close_fd(pipes.in[0]);
  close_fd(pipes.out[1]);
  close_fd(pipes.err[1]);
  close_fd(pipes.exec[1]);
  int child_errno = 0;
  ssize_t n;
  while ((n = ::read(pipes.exec[0], &child_errno, sizeof child_errno)) < 0 && errno == EINTR) {
  }
  close_fd(pipes.exec[0]);
  if (n > 0) {
    pipes.close_all();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return std::unexpected(errno_text(child_errno));
  }
  return {};
}

}  // namespace

std::expected<Subprocess, std::string> Subprocess::start(const ProcessRequest& request) {
  auto program = resolve_program(request);
  if (!program) return std::unexpected(program.error());

  // Everything the child touches is prepared here: after fork() only async-signal-safe calls.
  std::vector<std::string> texts;
  texts.reserve(request.args.size() + 1);
  texts.push_back(request.program.native());
  texts.insert(texts.end(), request.args.begin(), request.args.end());
  std::vector<char*> argv;
  for (auto& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);

  auto state = std::make_unique<State>();
  auto pipes = open_child_pipes(request.pipe_stdin);
  if (!pipes) return std::unexpected(pipes.error());

  const pid_t parent = ::getpid();
  const bool gentle = request.on_parent_death == ParentDeath::interrupt;
  pid_t pid = -1;
  int fork_errno = 0;
  ForkThread::instance().run([&] {
    pid = ::fork();
    if (pid < 0) {
      fork_errno = errno;
      return;
    }
    if (pid == 0) exec_child(*pipes, program->c_str(), argv.data(), parent, gentle);
  });
  if (pid < 0) {
    pipes->close_all();
    return std::unexpected(errno_text(fork_errno));
  }
  if (auto started = await_exec(*pipes, pid); !started) return std::unexpected(started.error());

  state->pid = pid;
  state->stdin_fd = pipes->in[1];
  state->out_fd = pipes->out[0];
  state->err_fd = pipes->err[0];
  state->keep_err_tail = request.keep_err_tail;
  state->in_own_group = gentle;
  State* raw = state.get();
  state->drainer = std::thread([raw] { raw->drain(); });
  return Subprocess(std::move(state));
}

Subprocess::Subprocess(std::unique_ptr<State> state) : state_(std::move(state)) {}
Subprocess::Subprocess(Subprocess&&) noexcept = default;
Subprocess& Subprocess::operator=(Subprocess&& other) noexcept {
  if (this != &other) {
    Subprocess previous(std::move(*this));  // ends the child this one held
    state_ = std::move(other.state_);
  }
  return *this;
}

Subprocess::~Subprocess() {
  if (!state_) return;
  kill();
  close_stdin();
  std::lock_guard lock(state_->join_m);
  if (state_->drainer.joinable()) state_->drainer.join();
}

int Subprocess::pid() const {
  return state_->pid;
}

std::expected<void, std::string> Subprocess::write_stdin(std::string_view data) {
  if (state_->stdin_fd < 0) return std::unexpected(errno_text(EBADF));
  // A child that closed its input must give EPIPE here, not a SIGPIPE that ends this process:
  // the signal is blocked for this thread during the write and a pending one is consumed.
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigset_t previous;
  ::pthread_sigmask(SIG_BLOCK, &pipe_only, &previous);
  int failure = 0;
  while (!data.empty()) {
    ssize_t n = ::write(state_->stdin_fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  if (failure == EPIPE) {
    const timespec zero{0, 0};
    while (::sigtimedwait(&pipe_only, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (failure != 0) return std::unexpected(errno_text(failure));
  return {};
}

void Subprocess::close_stdin() {
  close_fd(state_->stdin_fd);
}

ProcessOutput Subprocess::wait() {
  {
    std::unique_lock lock(state_->m);
    state_->cv.wait(lock, [&] { return state_->reaped; });
  }
  {
    std::lock_guard lock(state_->join_m);
    if (state_->drainer.joinable()) state_->drainer.join();
  }
  return state_->result;
}

std::optional<ProcessOutput> Subprocess::wait_for(std::chrono::milliseconds timeout) {
  {
    std::unique_lock lock(state_->m);
    if (!state_->cv.wait_for(lock, timeout, [&] { return state_->reaped; })) return std::nullopt;
  }
  return wait();
}

void Subprocess::kill() {
  send_signal(SIGKILL);
}

void Subprocess::interrupt() {
  send_signal(SIGINT);
}

void Subprocess::terminate() {
  send_signal(SIGTERM);
}

void Subprocess::send_signal(int sig) {
  std::lock_guard lock(state_->m);
  if (state_->reaped) return;
  // A child behind a stand-in is reached through its process group, which bears the stand-in's
  // number: the stand-in is not reaped before the child has ended.
  ::kill(state_->in_own_group ? -state_->pid : state_->pid, sig);
}

std::expected<ProcessOutput, std::string> run_process(const ProcessRequest& request) {
  auto child = Subprocess::start(request);
  if (!child) return std::unexpected(std::move(child).error());
  return child->wait();
}

std::optional<std::filesystem::path> find_on_search_path(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const char* env = std::getenv("PATH");
  std::string_view dirs = env ? env : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    auto colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    std::filesystem::path candidate =
        std::filesystem::path(dir.empty() ? "." : std::string(dir)) / std::string(name);
    if (is_executable_file(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

std::expected<std::filesystem::path, std::string> current_executable_path() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::unexpected(ec.message());
  return exe;
}

}  // namespace quorvel::platform

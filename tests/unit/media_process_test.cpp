/*
 * Starts real programs through run_process and Subprocess and checks what comes back: exit code or
 * signal, the two output streams, start errors, waiting and killing. run_process does the whole
 * round in one call, while Subprocess splits it into start, write, interrupt or kill, and wait,
 * for the tests that must act on a running child. The tests rely on a Linux system, reading /proc
 * to see processes that are not their own children. Time limits turn a hang into a failure.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process.hpp"
#include "support/process.hpp"

namespace quorvel::platform {
namespace {

using namespace std::chrono_literals;

// Runs a script through the shell and returns its result. A failed start is recorded as a test
// failure and yields an empty ProcessOutput, so the caller's own checks still run without touching
// a missing value.
ProcessOutput run_sh(const std::string& script) {
  auto out = run_process({"/bin/sh", {"-c", script}});
  EXPECT_TRUE(out) << (out ? "" : out.error());
  return out ? *out : ProcessOutput{};
}

// Three different outcomes in one script show that neither stream is mixed into the other and that
// a code other than zero is still a result, not a start error.
TEST(MediaProcess, ReportsExitCodeAndKeepsTheStreamsApart) {
  auto out = run_sh("printf out; printf err >&2; exit 3");
  EXPECT_EQ(out.exit.code, 3);
  EXPECT_FALSE(out.exit.signal);
  EXPECT_EQ(out.exit.code_or_minus_one(), 3);
  EXPECT_EQ(out.out, "out");
  EXPECT_EQ(out.err, "err");
}

TEST(MediaProcess, DeathBySignalHasNoExitCodeAndReadsMinusOne) {
  // "$$" is the shell itself, so it dies by the signal and has no exit code. Output written before
  // the death must still be delivered.
  auto out = run_sh("printf partial >&2; kill -TERM $$");
  EXPECT_FALSE(out.exit.code);
  EXPECT_EQ(out.exit.signal, SIGTERM);
  EXPECT_EQ(out.exit.code_or_minus_one(), -1);
  EXPECT_FALSE(out.exit.success());
  EXPECT_EQ(out.err, "partial");
}

TEST(MediaProcess, DrainsBothStreamsAtOnceWithoutStalling) {
  // 4 MiB on standard error before anything on standard output: a reader that waited for one
  // stream's end first would leave the child blocked on a full pipe.
  auto child = Subprocess::start(
      {"/bin/sh", {"-c", "head -c 4194304 /dev/zero >&2; head -c 3145728 /dev/zero"}});
  ASSERT_TRUE(child) << child.error();
  // The wait is bounded, so a child blocked on a full pipe shows up as an empty result rather than
  // as a test that hangs.
  auto out = child->wait_for(60s);
  ASSERT_TRUE(out) << "the child stalled";
  // The two sizes differ, 4 MiB and 3 MiB, so swapped streams would be noticed as well as lost
  // bytes.
  EXPECT_EQ(out->err.size(), 4194304u);
  EXPECT_EQ(out->out.size(), 3145728u);
  EXPECT_TRUE(out->exit.success());
}

TEST(MediaProcess, PassesArgumentsVerbatimWithoutAShell) {
  // Each entry would change or vanish if a shell read it: quoting, substitution, a second command,
  // a wildcard and an empty word.
  const std::vector<std::string> args = {"a b", "\"q\"", "$(id)", "; rm -rf /", "*", ""};
  // printf repeats its format for as long as arguments remain, so "[%s]" puts brackets round each
  // one and the empty argument shows up as "[]".
  auto out = run_process({"/usr/bin/printf", [&] {
                            std::vector<std::string> all = {"[%s]"};
                            all.insert(all.end(), args.begin(), args.end());
                            return all;
                          }()});
  ASSERT_TRUE(out) << out.error();
  EXPECT_EQ(out->out, "[a b][\"q\"][$(id)][; rm -rf /][*][]");
}

TEST(MediaProcess, StandardInputIsTheNullDeviceUnlessPiped) {
  // cat without arguments reads to the end of its input. On the null device it ends at once; an
  // input inherited from the test could keep it waiting.
  auto closed = run_process({"/bin/cat", {}});
  ASSERT_TRUE(closed);
  EXPECT_TRUE(closed->exit.success());
  EXPECT_EQ(closed->out, "");

  // The third field of the request asks for a pipe on standard input, which write_stdin needs.
  auto child = Subprocess::start({"/usr/bin/head", {"-n", "1"}, true});
  ASSERT_TRUE(child) << child.error();
  ASSERT_TRUE(child->write_stdin("q\nrest\n"));
  child->close_stdin();
  auto out = child->wait();
  EXPECT_EQ(out.out, "q\n");
}

TEST(MediaProcess, WritingToAChildThatClosedItsInputFailsWithoutKillingUs) {
  auto child = Subprocess::start({"/bin/true", {}, true});
  ASSERT_TRUE(child);
  // The child is waited for first, so its end of the pipe is certainly closed when the write
  // begins. Such a write raises SIGPIPE, which by default would end the test program; it has to
  // come back as an error instead.
  child->wait();
  std::string big(1 << 20, 'x');
  auto written = child->write_stdin(big);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "Broken pipe");
}

TEST(MediaProcess, StartFailuresCarryTheSystemText) {
  // A program that cannot be executed is reported as a start error with the system's text, not as
  // a child that ran and failed.
  auto missing = run_process({"/nonexistent/ffmpeg", {"-version"}});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "No such file or directory");

  auto not_on_path = run_process({"quorvel-no-such-program", {}});
  ASSERT_FALSE(not_on_path);
  EXPECT_EQ(not_on_path.error(), "No such file or directory");

  // A writable array is needed because mkdtemp replaces the X's in place.
  char dir[] = "/tmp/quorvel-proc-XXXXXX";
  ASSERT_TRUE(::mkdtemp(dir));
  const std::string plain = std::string(dir) + "/not-executable";
  // The temporary stream closes the file at the end of this statement. The file exists but has no
  // execute permission, which separates this error from the missing one above.
  std::ofstream(plain) << "#!/bin/sh\n";
  auto denied = run_process({plain, {}});
  ASSERT_FALSE(denied);
  EXPECT_EQ(denied.error(), "Permission denied");
  std::filesystem::remove_all(dir);
}

TEST(MediaProcess, WaitForTimesOutAndKillEndsTheChild) {
  auto child = Subprocess::start({"/bin/sleep", {"60"}});
  ASSERT_TRUE(child);
  // Running out of time gives an empty result and leaves the child running, so it can still be
  // killed and waited for.
  EXPECT_FALSE(child->wait_for(50ms));
  child->kill();
  auto out = child->wait_for(10s);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->exit.signal, SIGKILL);
  child->kill();  // after the reap: must not signal anything
}

TEST(MediaProcess, ChildInheritsNoOtherDescriptor) {
  int leaked = ::open("/dev/null", O_RDONLY);  // deliberately without close-on-exec
  // A number below 3 would coincide with a standard stream, and the script could not tell the leak
  // from it.
  ASSERT_GE(leaked, 3);
  const std::string fd = std::to_string(leaked);
  // The shell looks into its own /proc entry and prints the descriptors it finds open. The leaked
  // one must stay open in the test until the child has run, which is why it is closed afterwards.
  auto out =
      run_sh("for fd in 0 1 2 " + fd + "; do [ -e /proc/$$/fd/$fd ] && printf \"$fd \"; done");
  ::close(leaked);
  EXPECT_EQ(out.out, "0 1 2 ");
}

// Tells whether a process has ended: either its /proc entry is missing or its state is Z, dead but
// not yet collected by its parent.
bool process_gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return true;
  std::string line;
  std::getline(stat, line);
  // The program name stands in parentheses and may itself hold spaces or parentheses, so the
  // search is for the last one. In "123 (sh) Z 1" it is at index 7 and the state at index 9.
  auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// The process group of a running process, from /proc.
pid_t group_of(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  auto close = line.rfind(')');
  // Without a closing parenthesis, as when the process is gone and the line is empty, the answer
  // is -1.
  if (close == std::string::npos) return -1;
  // After the name come the state, the parent's id and the group's id, in that order.
  std::istringstream rest(line.substr(close + 2));
  std::string state;
  pid_t ppid = 0;
  pid_t group = -1;
  rest >> state >> ppid >> group;
  return group;
}

TEST(MediaProcess, ChildEndsWithItsParentAsItsRequestAsks) {
  struct Case {
    ParentDeath mode;
    bool interrupted;  // it had the time to finish its file
    bool own_group;
  };
  const Case cases[] = {{ParentDeath::kill, false, false}, {ParentDeath::interrupt, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interrupted ? "interrupt" : "kill");
    const std::string stem = ::testing::TempDir() + "parent-death-" + std::to_string(::getpid()) +
                             (c.interrupted ? "-int" : "-kill");
    const std::string marker = stem + ".interrupted";
    const std::string pid_file = stem + ".pid";
    std::filesystem::remove(marker);
    std::filesystem::remove(pid_file);
    // A forked process plays the parent, so that it can be killed while the test lives on to watch
    // the child.
    pid_t parent = ::fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
      // A program of many threads, as the real one is: each of them that dies after the one that
      // started the child would hand the child a parent-death signal of its own.
      for (int i = 0; i < 16; ++i) std::thread([] { ::pause(); }).detach();
      // The script writes its process id to a ".new" file and renames it, so the pid file appears
      // with its content complete. The trap leaves the marker on an interrupt, which is the proof
      // that the script had time to finish.
      ProcessRequest request{"/bin/sh",
                             {"-c", "echo $$ >" + pid_file + ".new; mv " + pid_file + ".new " +
                                        pid_file + "; trap 'echo finished >" + marker +
                                        "; exit 0' INT; while :; do sleep 0.05; done"}};
      request.on_parent_death = c.mode;
      // The result is held in a variable so that the Subprocess is not destroyed while the parent
      // pauses.
      auto child = Subprocess::start(request);
      ::pause();
      ::_exit(0);
    }
    ASSERT_TRUE(test::wait_until([&] { return std::filesystem::exists(pid_file); }, 10s));
    pid_t child = 0;
    std::ifstream(pid_file) >> child;
    // A number that could not be read leaves zero, and the checks below would then look at no real
    // process.
    ASSERT_GT(child, 0);
    EXPECT_FALSE(process_gone(child));
    // The forked parent shares the test's group, so a child in another group was moved there by
    // the request.
    EXPECT_EQ(group_of(child) != group_of(::getpid()), c.own_group);
    ::kill(parent, SIGKILL);
    ::waitpid(parent, nullptr, 0);
    // The child is no child of the test, so waitpid cannot be used on it; its /proc entry is
    // polled instead.
    EXPECT_TRUE(test::wait_until([&] { return process_gone(child); }, 10s))
        << "the child outlived its parent";
    EXPECT_EQ(std::filesystem::exists(marker), c.interrupted);
    std::filesystem::remove(marker);
    std::filesystem::remove(pid_file);
  }
}

// Whatever interrupt mode places between the caller and the program must not show: exit code,
// signal, output and start error are those of the program asked for.
TEST(MediaProcess, AChildBelowItsStandInEndsAsItself) {
  struct Case {
    std::string script;
    bool interrupt;  // asked to stop through interrupt()
    std::optional<int> code;
    std::optional<int> signal;
  };
  const Case cases[] = {
      {"printf out; printf err >&2; exit 7", false, 7, std::nullopt},
      {"kill -KILL $$", false, std::nullopt, SIGKILL},
      {"while :; do sleep 0.05; done", true, std::nullopt, SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ProcessRequest request{"/bin/sh", {"-c", c.script}};
    request.on_parent_death = ParentDeath::interrupt;
    auto child = Subprocess::start(request);
    ASSERT_TRUE(child) << child.error();
    if (c.interrupt) {
      // The empty result shows that the script is still running, so the SIGINT it dies of comes
      // from the interrupt() that follows.
      EXPECT_FALSE(child->wait_for(200ms));
      child->interrupt();
    }
    auto out = child->wait_for(10s);
    ASSERT_TRUE(out) << "the child did not end";
    EXPECT_EQ(out->exit.code, c.code);
    EXPECT_EQ(out->exit.signal, c.signal);
    if (c.code) {
      EXPECT_EQ(out->out, "out");
      EXPECT_EQ(out->err, "err");
    }
  }
  // The start error must get through in this mode too, with the same text as in a plain start.
  ProcessRequest missing{"/nonexistent/quorvel-no-such-program", {}};
  missing.on_parent_death = ParentDeath::interrupt;
  auto refused = Subprocess::start(missing);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "No such file or directory");
}

TEST(MediaProcess, SeveralThreadsMayWaitForTheSameChild) {
  auto child = Subprocess::start({"/bin/sh", {"-c", "sleep 0.2; printf done; exit 4"}});
  ASSERT_TRUE(child);
  std::vector<std::thread> waiters;
  // Sized before the threads start, so the references they hold stay valid.
  std::vector<ProcessOutput> seen(4);
  for (auto& out : seen) waiters.emplace_back([&child, &out] { out = child->wait(); });
  for (auto& t : waiters) t.join();
  // Each waiter gets the full result, not just the one that collected the child.
  for (const auto& out : seen) {
    EXPECT_EQ(out.exit.code, 4);
    EXPECT_EQ(out.out, "done");
  }
}

TEST(MediaProcess, FindsProgramsOnTheSearchPath) {
  auto sh = find_on_search_path("sh");
  ASSERT_TRUE(sh);
  EXPECT_TRUE(sh->is_absolute());
  EXPECT_FALSE(find_on_search_path("quorvel-no-such-program"));
  // A name with a slash is a path and is not looked up, although /bin/sh exists.
  EXPECT_FALSE(find_on_search_path("bin/sh"));
  auto exe = current_executable_path();
  ASSERT_TRUE(exe);
  // Ties the test to the name of its own program; renaming the test target means changing this
  // line.
  EXPECT_EQ(exe->filename(), "quorvel_unit_tests");
}

}  // namespace
}  // namespace quorvel::platform

// The set-up script checks Node.js before it installs anything: too old or missing, it says
// what is needed, or installs a recent enough one when the package sources offer it. Run on a
// copy of the script with stand-ins for node, npm and apt that only record their calls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& text, bool executable = false) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  if (executable) fs::permissions(path, fs::perms::owner_all | fs::perms::group_read);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct ScriptRun {
  int code = -1;
  std::string output;  // standard output and standard error
  std::string calls;   // one line per call of a stand-in
};

class SetupScript : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorvel-setup-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "tree/scripts");
    fs::create_directories(dir_ / "tree/web");
    fs::copy_file(fs::path(QUORVEL_SOURCE_DIR) / "scripts/setup.sh",
                  dir_ / "tree/scripts/setup.sh");
    write_file(dir_ / "tree/web/package-lock.json", "{\"lockfileVersion\":3}\n");
    // Only these tools of the system are on the PATH; node, npm and apt are stand-ins.
    fs::create_directories(dir_ / "bin");
    for (const char* tool : {"bash", "env", "dirname", "id", "dpkg", "dpkg-query", "grep", "awk",
                             "cmp", "cp", "mkdir", "cat", "sed", "tr", "rm", "tar", "diff"}) {
      for (const char* folder : {"/usr/bin/", "/bin/"}) {
        const fs::path real = fs::path(folder) / tool;
        if (fs::exists(real)) {
          fs::create_symlink(real, dir_ / "bin" / tool);
          break;
        }
      }
    }
    const std::string log = (dir_ / "calls").string();
    const std::string state = dir_.string();
    write_file(dir_ / "bin/node",
               "#!/bin/bash\n[[ -f " + state + "/node-version ]] || exit 127\necho \"v$(cat " +
                   state + "/node-version)\"\n",
               true);
    write_file(dir_ / "bin/npm",
               "#!/bin/bash\necho \"npm $*\" >>" + log + "\nmkdir -p node_modules\n", true);
    write_file(dir_ / "bin/apt-cache",
               "#!/bin/bash\necho \"apt-cache $*\" >>" + log +
                   "\necho 'nodejs:'\necho '  Installed: (none)'\necho \"  Candidate: $(cat " +
                   state + "/offered)\"\n",
               true);
    write_file(dir_ / "bin/apt-get",
               "#!/bin/bash\necho \"apt-get $*\" >>" + log +
                   "\nif [[ \" $* \" == *' install '*' nodejs '* ]]; then offer=$(cat " + state +
                   "/offered); echo \"${offer%%-*}\" >" + state + "/node-version; fi\n",
               true);
    write_file(dir_ / "bin/sudo", "#!/bin/bash\nexec \"$@\"\n", true);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  ScriptRun run(const std::optional<std::string>& node, const std::string& offered) {
    if (node) {
      write_file(dir_ / "node-version", *node + "\n");
    } else {
      fs::remove(dir_ / "node-version");
    }
    write_file(dir_ / "offered", offered + "\n");
    fs::remove(dir_ / "calls");
    const std::string command = "env -i HOME=" + dir_.string() +
                                " PATH=" + (dir_ / "bin").string() + " /bin/bash " +
                                (dir_ / "tree/scripts/setup.sh").string() + " 2>&1";
    ScriptRun out;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return out;
    for (int c; (c = std::fgetc(p)) != EOF;) out.output.push_back(static_cast<char>(c));
    const int status = ::pclose(p);
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.calls = read_file(dir_ / "calls");
    return out;
  }

  fs::path dir_;
};

TEST_F(SetupScript, ATooOldOrMissingNodeStopsTheSetUpBeforeAnythingIsInstalled) {
  const struct {
    std::optional<std::string> node;
    std::string offered;
    std::string found;
  } cases[] = {
      {"18.19.0", "18.19.0+dfsg-6~deb12u2", "found: Node.js 18.19.0"},
      {"20.18.3", "(none)", "found: Node.js 20.18.3"},
      {std::nullopt, "(none)", "found: Node.js none on the PATH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.found);
    const ScriptRun r = run(c.node, c.offered);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("the web interface needs Node.js 20.19.0 or later"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(c.found), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("http"), std::string::npos) << "names no download address";
    EXPECT_EQ(r.calls.find("npm"), std::string::npos) << r.calls;
    EXPECT_EQ(r.calls.find("apt-get install"), std::string::npos) << r.calls;
  }
}

TEST_F(SetupScript, ASuitableNodeFromThePackageSourcesIsInstalledFirst) {
  const ScriptRun r = run("18.19.0", "20.19.2-1nodesource1");
  EXPECT_EQ(r.code, 0) << r.output;
  const auto node = r.calls.find("apt-get install -y -q --no-install-recommends nodejs");
  const auto npm = r.calls.find("npm ci");
  ASSERT_NE(node, std::string::npos) << r.calls;
  ASSERT_NE(npm, std::string::npos) << r.calls;
  EXPECT_LT(node, npm);
}

TEST_F(SetupScript, ARecentEnoughNodeIsUsedAsItIs) {
  const ScriptRun r = run("20.19.0", "(none)");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.calls.find("nodejs"), std::string::npos) << r.calls;
  EXPECT_NE(r.calls.find("npm ci --no-audit --no-fund"), std::string::npos) << r.calls;
}

// On a machine that lacks them, the set-up installs the packages the tests and the program
// need, the emoji font of the interface's texts among them.
TEST_F(SetupScript, WhatIsMissingIsInstalledTheEmojiFontAmongIt) {
  // Nothing is installed.
  fs::remove(dir_ / "bin/dpkg-query");
  write_file(dir_ / "bin/dpkg-query", "#!/bin/bash\nexit 1\n", true);
  const ScriptRun r = run("20.19.0", "(none)");
  EXPECT_EQ(r.code, 0) << r.output;
  const auto install = r.calls.find("apt-get install -y -q --no-install-recommends ");
  ASSERT_NE(install, std::string::npos) << r.calls;
  const std::string line = r.calls.substr(install, r.calls.find('\n', install) - install) + " ";
  for (const char* package : {" ffmpeg ", " pulseaudio ", " xvfb ", " fonts-noto-color-emoji "}) {
    EXPECT_NE(line.find(package), std::string::npos) << package << " in " << line;
  }
}

}  // namespace
}  // namespace quorvel::test

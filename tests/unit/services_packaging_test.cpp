// What the Linux package carries in place of the Windows resources: the .desktop file that
// claims the link scheme, and the icon files of the configuration; and what the Debian package
// asks to be installed beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "fakes/service_host.hpp"
#include "window_icon_png.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

std::string whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string packaged(const std::string& name) {
  return whole_file(std::string(QUORVEL_SOURCE_DIR) + "/packaging/" + name);
}

// The value CPack's configuration sets `variable` to, without its quotes; nothing when it sets
// none.
std::optional<std::string> cpack_setting(const std::string& variable) {
  const std::string config = whole_file(QUORVEL_CPACK_CONFIG);
  const std::string opening = "set(" + variable + " \"";
  const auto at = config.find(opening);
  if (at == std::string::npos) return std::nullopt;
  const auto from = at + opening.size();
  const auto end = config.find("\")", from);
  if (end == std::string::npos) return std::nullopt;
  return config.substr(from, end - from);
}

std::uint32_t be32(const std::string& s, std::size_t at) {
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i]));
  };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Width and height of a PNG file.
std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& png) {
  EXPECT_EQ(png.substr(1, 3), "PNG");
  return {be32(png, 16), be32(png, 20)};
}

TEST(ServicesPackaging, TheDesktopFileClaimsTheLinkSchemeAndPassesTheLink) {
  const std::string entry = packaged("quorvel-ai.desktop");
  EXPECT_TRUE(entry.starts_with("[Desktop Entry]\n")) << entry;
  for (const char* line : {"\nType=Application\n", "\nName=Quorvel AI\n", "\nExec=quorvel-ai %u\n",
                           "\nIcon=quorvel-ai\n", "\nMimeType=x-scheme-handler/quorvel;\n"}) {
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  }
}

TEST(ServicesPackaging, TheIconFilesOfTheConfigurationExistWithTheirSizes) {
  EXPECT_EQ(service_config().icons,
            (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                      "icons/128x128@2x.png", "icons/icon.ico"}));
  EXPECT_EQ(png_size(packaged("icons/32x32.png")), std::pair(32u, 32u));
  EXPECT_EQ(png_size(packaged("icons/128x128.png")), std::pair(128u, 128u));
  EXPECT_EQ(png_size(packaged("icons/128x128@2x.png")), std::pair(256u, 256u));

  // icon.ico: six 32-bit images, 32, 16, 24, 48, 64 and 256 pixels square, in that order.
  const std::string ico = packaged("icons/icon.ico");
  ASSERT_GE(ico.size(), 6u + 6 * 16);
  auto le16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(ico[at])) |
           static_cast<unsigned>(static_cast<unsigned char>(ico[at + 1])) << 8;
  };
  EXPECT_EQ(le16(0), 0u);
  EXPECT_EQ(le16(2), 1u);
  ASSERT_EQ(le16(4), 6u);
  const unsigned sizes[] = {32, 16, 24, 48, 64, 256};
  for (int i = 0; i < 6; ++i) {
    const std::size_t e = 6 + 16 * i;
    const unsigned width = static_cast<unsigned char>(ico[e]);
    EXPECT_EQ(width == 0 ? 256u : width, sizes[i]) << i;
    EXPECT_EQ(le16(e + 6), 32u) << "bits per pixel of image " << i;
  }

  // The window icon compiled in is the 32-pixel image.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kWindowIconPng), sizeof kWindowIconPng),
            packaged("icons/32x32.png"));
}

// The package names what the program needs when it runs, the emoji font among them: without
// one, the emoji of the interface's texts ("Welcome! 👋") draw as empty boxes.
TEST(ServicesPackaging, TheDebianPackageDependsOnWhatTheProgramRunsWith) {
  const auto depends = cpack_setting("CPACK_DEBIAN_PACKAGE_DEPENDS");
  ASSERT_TRUE(depends.has_value()) << "no dependency list in " << QUORVEL_CPACK_CONFIG;
  std::vector<std::string> names;
  std::istringstream list(*depends);
  for (std::string name; std::getline(list, name, ',');) {
    name.erase(0, name.find_first_not_of(' '));
    names.push_back(name);
  }
  const struct {
    const char* what;
    const char* package;
  } needed[] = {
      {"GTK 3", "libgtk-3-0"},
      {"WebKitGTK 4.1", "libwebkit2gtk-4.1-0"},
      {"the PulseAudio client", "libpulse0"},
      {"FFmpeg", "ffmpeg"},
      {"the Secret Service client", "libsecret-1-0"},
      {"libcurl", "libcurl4"},
      {"the web view's media plug-ins", "gstreamer1.0-libav"},
      {"a colour emoji font", "fonts-noto-color-emoji"},
  };
  for (const auto& n : needed) {
    EXPECT_NE(std::find(names.begin(), names.end(), n.package), names.end())
        << n.what << " (" << n.package << ") is not among " << *depends;
  }
  EXPECT_EQ(cpack_setting("CPACK_PACKAGE_NAME"), "quorvel-ai");
  EXPECT_EQ(cpack_setting("CPACK_PACKAGING_INSTALL_PREFIX"), "/usr");
  EXPECT_EQ(cpack_setting("CPACK_PACKAGE_CONTACT"), "Quorvel <support@quorvel.example>");
}

}  // namespace
}  // namespace quorvel::test

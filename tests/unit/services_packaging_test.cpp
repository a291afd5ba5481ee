// What the Linux package carries in place of the Windows resources: the .desktop file that
// claims the link scheme, and the icon files of the configuration.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "fakes/service_host.hpp"
#include "window_icon_png.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

std::string packaged(const std::string& name) {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/packaging/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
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

TEST(ServicesPackaging, TheConfigurationCarriesTheServiceSettings) {
  const auto& c = service_config();
  EXPECT_EQ(c.product_name, "Quorvel AI");
  EXPECT_EQ(c.version, "2.0.0");
  EXPECT_EQ(c.identifier.size(), 17u);
  EXPECT_EQ(c.package.name, "QuorvelAI");
  EXPECT_EQ(c.package.description, "Quorvel AI - Meeting intelligence that powers workflows");
  EXPECT_EQ(c.deep_link_schemes, std::vector<std::string>{"quorvel"});
  EXPECT_TRUE(c.services.fs_require_literal_leading_dot);
  EXPECT_TRUE(c.services.opener_require_literal_leading_dot);
  ASSERT_EQ(c.services.updater.endpoints.size(), 1u);
  EXPECT_TRUE(c.services.updater.endpoints[0].starts_with("https://"));
  EXPECT_TRUE(c.services.updater.endpoints[0].ends_with(
      "/en/download/desktop-app/updates/linux/latest.json"));
  EXPECT_EQ(c.services.updater.pubkey.size(), 152u);
  EXPECT_EQ(c.services.updater.windows_install_mode, "passive");
  EXPECT_TRUE(c.services.updater.active);
  EXPECT_FALSE(c.services.updater.dialog);
  ASSERT_EQ(c.windows.size(), 1u);
  EXPECT_EQ(c.windows[0].label, "main");
  EXPECT_EQ(c.windows[0].width, 1280);
  EXPECT_EQ(c.windows[0].height, 720);
}

}  // namespace
}  // namespace quorvel::test

// The WAV writer: its 68-byte header, the lengths written at finalisation, the 32-bit size
// limit, and that an existing file is never replaced.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "audio/samples.hpp"
#include "audio/wav_writer.hpp"

namespace quorvel {
using namespace quorvel::audio;
namespace {

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

class WavWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorvel-wav-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST(WavHeader, IsTheExtensibleFloatLayoutByteForByte) {
  // Stereo at 44.1 kHz with 1000 bytes of samples.
  const std::vector<std::uint8_t> stereo = {
      'R',  'I',  'F',  'F',  0x24, 0x04, 0x00, 0x00, 'W',  'A',  'V',  'E',  'f',  'm',
      't',  ' ',  40,   0,    0,    0,    0xFE, 0xFF, 2,    0,    0x44, 0xAC, 0x00, 0x00,
      0x20, 0x62, 0x05, 0x00, 8,    0,    32,   0,    22,   0,    32,   0,    3,    0,
      0,    0,    0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA,
      0x00, 0x38, 0x9B, 0x71, 'd',  'a',  't',  'a',  0xE8, 0x03, 0x00, 0x00};
  const auto header = wav_header(2, 44100, 1000);
  EXPECT_EQ(std::vector<std::uint8_t>(header.begin(), header.end()), stereo);
}

TEST(WavHeader, FieldsFollowTheChannelCount) {
  struct Case {
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint32_t byte_rate;
    std::uint16_t align;
    std::uint32_t mask;
  };
  for (const Case c : {Case{1, 48000, 192000, 4, 1}, Case{2, 48000, 384000, 8, 3},
                       Case{6, 44100, 1058400, 24, 0x3F}, Case{18, 8000, 576000, 72, 0x3FFFF},
                       Case{20, 8000, 640000, 80, 0x3FFFF}}) {
    SCOPED_TRACE(c.channels);
    const auto h = wav_header(c.channels, c.rate, std::nullopt);
    const std::vector<std::uint8_t> b(h.begin(), h.end());
    EXPECT_EQ(u32_at(b, 4), 0u);  // both lengths 0 until finalised
    EXPECT_EQ(u32_at(b, 64), 0u);
    EXPECT_EQ(b[22] | b[23] << 8, c.channels);
    EXPECT_EQ(u32_at(b, 24), c.rate);
    EXPECT_EQ(u32_at(b, 28), c.byte_rate);
    EXPECT_EQ(b[32] | b[33] << 8, c.align);
    EXPECT_EQ(u32_at(b, 40), c.mask);
  }
}

TEST(WavHeader, DataLimitIsTheLastWholeFrameThatKeepsTheRiffSizeIn32Bits) {
  EXPECT_EQ(wav_data_limit(1), 4294967232u);
  EXPECT_EQ(wav_data_limit(2), 4294967232u);
  EXPECT_EQ(wav_data_limit(5), 4294967220u);
  for (std::uint16_t ch : {1, 2, 3, 5, 6}) {
    EXPECT_EQ(wav_data_limit(ch) % (4u * ch), 0u);
    EXPECT_LE(wav_data_limit(ch) + 60, 0xFFFFFFFFull);
    EXPECT_GT(wav_data_limit(ch) + 60 + 4u * ch, 0xFFFFFFFFull);
  }
}

TEST_F(WavWriterTest, FinalisedFileHoldsItsSamplesAndBothLengths) {
  const auto path = dir_ / "a.wav";
  auto w = WavWriter::create(path, 2, 48000);
  ASSERT_TRUE(w) << w.error();
  // The header is on disk at once, lengths 0.
  EXPECT_EQ(file_bytes(path).size(), kWavHeaderBytes);
  std::vector<float> samples(5000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 5000;
  w->write(samples);
  ASSERT_TRUE(w->finalize());
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), kWavHeaderBytes + 20000);
  EXPECT_EQ(u32_at(bytes, 4), 20060u);
  EXPECT_EQ(u32_at(bytes, 64), 20000u);
  float last;
  std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
  EXPECT_EQ(last, 4999.0f / 5000);
}

TEST_F(WavWriterTest, EmptyFileIsFinalisedWithLengths60And0) {
  const auto path = dir_ / "empty.wav";
  { ASSERT_TRUE(WavWriter::create(path, 1, 48000)); }  // dropping a writer finalises it
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), 68u);
  EXPECT_EQ(u32_at(bytes, 4), 60u);
  EXPECT_EQ(u32_at(bytes, 64), 0u);
}

TEST_F(WavWriterTest, WritingStopsAtTheLastWholeFrameBelowTheLimit) {
  const auto path = dir_ / "full.wav";
  // A limit of 10 samples' room: stereo frames are 8 bytes, so 4 whole frames (32 bytes) fit.
  auto w = WavWriter::create(path, 2, 8000, 40);
  ASSERT_TRUE(w);
  w->write(std::vector<float>(6, 0.5f));
  EXPECT_FALSE(w->reached_limit());
  w->write(std::vector<float>(6, 0.25f));
  EXPECT_TRUE(w->reached_limit());
  w->write(std::vector<float>(6, 0.125f));
  ASSERT_TRUE(w->finalize());
  const auto bytes = file_bytes(path);
  EXPECT_EQ(u32_at(bytes, 64), 40u);
  EXPECT_EQ(bytes.size(), 68u + 40);
}

TEST_F(WavWriterTest, AnExistingFileIsNeverReplaced) {
  const auto path = dir_ / "taken.wav";
  std::ofstream(path) << "an earlier recording";
  auto w = WavWriter::create(path, 1, 48000);
  EXPECT_FALSE(w);
  EXPECT_EQ(w.error(), "File exists");
  EXPECT_EQ(file_bytes(path).size(), 20u);
  // A link under the name, even one that leads nowhere yet, is refused, not followed.
  for (const auto& target : {path, dir_ / "not-yet"}) {
    const auto link = dir_ / ("link-to-" + target.filename().string() + ".wav");
    std::filesystem::create_symlink(target, link);
    auto through = WavWriter::create(link, 1, 48000);
    ASSERT_FALSE(through);
    EXPECT_EQ(through.error(), link.string() + " is a link; it is never written through");
  }
  EXPECT_EQ(file_bytes(path).size(), 20u);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "not-yet"));
}

TEST(SampleConverters, SixteenBitSamplesBecomeFloats) {
  EXPECT_EQ(i16_to_f32(32767), 1.0f);
  EXPECT_EQ(i16_to_f32(-32768), -32768.0f / 32767.0f);
  EXPECT_NEAR(i16_to_f32(-32768), -1.0000305f, 1e-7);
  EXPECT_EQ(i16_to_f32(0), 0.0f);
  EXPECT_EQ(u16_to_f32(0), -1.0f);
  EXPECT_EQ(u16_to_f32(65535), 1.0f);
  EXPECT_NEAR(u16_to_f32(32768), 0.0000153f, 1e-7);
  std::vector<float> out(3);
  convert_i16(std::vector<std::int16_t>{32767, 0, -32768}, out);
  EXPECT_EQ(out, (std::vector<float>{1.0f, 0.0f, -32768.0f / 32767.0f}));
}

}  // namespace
}  // namespace quorvel

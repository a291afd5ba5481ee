// The WAV writer: its 68-byte header, the lengths written at finalisation, the parts a
// recording goes on in past the 32-bit size limit, and that an existing file is never replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "audio/samples.hpp"
#include "audio/wav_writer.hpp"
#include "base/recording_parts.hpp"
#include "support/recorded_files.hpp"

namespace quorvel {
using namespace quorvel::audio;
namespace {

using test::file_bytes;
using test::u32_at;
using test::wav_samples;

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

// At the size limit a part is finalised and the samples go on in the next one: each part a
// complete file of the one format ending on a whole frame, and read in order they hold every
// sample once, whatever sizes the buffers come in.
TEST_F(WavWriterTest, PastTheLimitTheSamplesGoOnInNextPartsWithNoneLostOrRepeated) {
  struct Case {
    const char* what;
    std::uint16_t channels;
    std::uint64_t limit;               // asked for
    std::size_t samples;               // written in all, numbered 0, 1, 2, ...
    std::vector<std::size_t> writes;   // sizes of the writes in turn, repeated
    std::vector<std::uint32_t> parts;  // the data bytes of each part
  };
  const std::vector<Case> cases = {
      {"stereo, the limit rounded down to 5 frames", 2, 44, 22, {6}, {40, 40, 8}},
      {"one sample per write", 1, 4000, 2500, {1}, {4000, 4000, 2000}},
      {"the last sample fills the first part: no empty second", 1, 4000, 1000, {1000}, {4000}},
      {"one sample past it", 1, 4000, 1001, {1001}, {4000, 4}},
      {"one write across many parts",
       1,
       400,
       1050,
       {1050},
       {400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 200}},
      {"writes larger than the write buffer", 2, 100000, 60000, {3000}, {100000, 100000, 40000}},
      {"writes that end inside a frame", 2, 48, 38, {3, 5}, {48, 48, 48, 8}},
      {"six channels, writes of all sizes",
       6,
       1000,
       1998,
       {7, 2048, 1, 500},
       {984, 984, 984, 984, 984, 984, 984, 984, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto first = dir_ / (std::to_string(&c - cases.data()) + "_loopback.wav");
    auto w = WavWriter::create(first, c.channels, 48000, c.limit);
    ASSERT_TRUE(w) << w.error();
    std::vector<float> all(c.samples);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<float>(i);
    std::size_t at = 0;
    for (std::size_t turn = 0; at < all.size(); ++turn) {
      const std::size_t n = std::min(c.writes[turn % c.writes.size()], all.size() - at);
      w->write(std::span(all).subspan(at, n));
      at += n;
    }
    EXPECT_EQ(w->parts(), c.parts.size());
    // The parts before the last are complete on disk while the recording still runs.
    const auto full_parts = base::recording_parts(first);
    ASSERT_EQ(full_parts.size(), c.parts.size());
    for (std::size_t i = 0; i + 1 < full_parts.size(); ++i) {
      const auto bytes = file_bytes(full_parts[i]);
      const auto header = wav_header(c.channels, 48000, c.parts[i]);
      ASSERT_EQ(bytes.size(), kWavHeaderBytes + c.parts[i]) << full_parts[i];
      EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin())) << full_parts[i];
    }
    ASSERT_TRUE(w->finalize());
    EXPECT_FALSE(w->write_error());

    std::vector<float> read;
    const auto parts = base::recording_parts(first);
    ASSERT_EQ(parts.size(), c.parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i], base::recording_part_path(first, i + 1));
      const auto bytes = file_bytes(parts[i]);
      ASSERT_EQ(bytes.size(), kWavHeaderBytes + c.parts[i]) << parts[i];
      const auto header = wav_header(c.channels, 48000, c.parts[i]);
      EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin())) << parts[i];
      const auto samples = wav_samples(parts[i]);
      read.insert(read.end(), samples.begin(), samples.end());
    }
    EXPECT_EQ(read, all);
  }
}

// A name the next part needs that is taken already (a file or a link) is never written: the
// samples that would go there are lost and the writer says why; once the name is free again,
// the next buffer goes on in it.
TEST_F(WavWriterTest, ANextPartWhoseNameIsTakenIsNeverWrittenAndTheWriterSaysSo) {
  const auto first = dir_ / "talk_mic.wav";
  const auto second = dir_ / "talk_mic_part2.wav";
  std::ofstream(second) << "an earlier file";
  auto w = WavWriter::create(first, 1, 48000, 40);
  ASSERT_TRUE(w);
  w->write(std::vector<float>(15, 0.5f));
  EXPECT_EQ(w->write_error(), "File exists");
  EXPECT_EQ(w->parts(), 1u);
  std::ifstream kept(second);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "an earlier file");
  const auto full = file_bytes(first);
  EXPECT_EQ(full.size(), kWavHeaderBytes + 40);
  EXPECT_EQ(u32_at(full, 64), 40u);

  std::filesystem::remove(second);
  w->write(std::vector<float>(3, 0.25f));
  ASSERT_TRUE(w->finalize());
  EXPECT_EQ(w->parts(), 2u);
  EXPECT_EQ(wav_samples(second), (std::vector<float>(3, 0.25f)));
}

// The naming rule of the parts, and what counts as one.
TEST_F(WavWriterTest, PartsAreNamedAfterTheFirstFileAndListedInOrderUpToTheFirstGap) {
  using base::recording_part_path;
  EXPECT_EQ(recording_part_path("/r/meeting_loopback.wav", 1), "/r/meeting_loopback.wav");
  EXPECT_EQ(recording_part_path("/r/meeting_loopback.wav", 2), "/r/meeting_loopback_part2.wav");
  EXPECT_EQ(recording_part_path("/r/a.b_mic.wav", 12), "/r/a.b_mic_part12.wav");
  EXPECT_EQ(recording_part_path("talk.wav", 3), "talk_part3.wav");
  // Only WAV files have parts.
  EXPECT_EQ(recording_part_path("/r/screen.webm", 2), "/r/screen.webm");

  const auto first = dir_ / "m.wav";
  EXPECT_EQ(base::recording_parts(first), std::vector<std::filesystem::path>{first});
  EXPECT_FALSE(base::recording_name_taken(first));
  for (const char* name : {"m_part2.wav", "m_part3.wav", "m_part5.wav"}) {
    std::ofstream(dir_ / name) << "x";
  }
  EXPECT_TRUE(base::recording_name_taken(first));  // by its second part alone
  std::ofstream(first) << "x";
  EXPECT_EQ(base::recording_parts(first), (std::vector<std::filesystem::path>{
                                              first, dir_ / "m_part2.wav", dir_ / "m_part3.wav"}));
  // A link is never one of ours: the listing ends there.
  std::filesystem::create_symlink(dir_ / "m_part5.wav", dir_ / "m_part4.wav");
  EXPECT_EQ(base::recording_parts(first).size(), 3u);
  std::ofstream(dir_ / "w.webm") << "x";
  std::ofstream(dir_ / "w.webm_part2.wav") << "x";
  EXPECT_EQ(base::recording_parts(dir_ / "w.webm").size(), 1u);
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

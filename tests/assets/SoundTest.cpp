/*
 * Checks the header and samples of reverse.wav, and that the copy beside the program has the same
 * bytes. readFile gives an empty array on failure, and u16 and u32 read low byte first without a
 * range check, so size checks come before them.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace morvane {
namespace {

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

std::uint32_t u32(const QByteArray& b, int at) {
  std::uint32_t v = 0;
  // The unsigned cast stops a byte of 0x80 or more from spreading its sign into the higher bits.
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<std::uint8_t>(b[at + k]);
  return v;
}
std::uint16_t u16(const QByteArray& b, int at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                    (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

const QString SoundPath = QString::fromUtf8(MORVANE_ASSETS_DIR) + QStringLiteral("/reverse.wav");

TEST(ReverseSound, IsAShortAudible16BitMonoPcmWave) {
  const QByteArray wav = readFile(SoundPath);
  ASSERT_GE(wav.size(), 44);
  EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
  // The RIFF size leaves out the first 8 bytes, the tag and the size itself.
  EXPECT_EQ(u32(wav, 4), static_cast<std::uint32_t>(wav.size() - 8));
  EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
  EXPECT_EQ(u32(wav, 16), 16u);
  EXPECT_EQ(u16(wav, 20), 1);  // PCM
  EXPECT_EQ(u16(wav, 22), 1);  // mono
  const std::uint32_t rate = u32(wav, 24);
  EXPECT_GE(rate, 8000u);
  EXPECT_EQ(u32(wav, 28), rate * 2);
  EXPECT_EQ(u16(wav, 32), 2);
  EXPECT_EQ(u16(wav, 34), 16);
  EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
  const std::uint32_t bytes = u32(wav, 40);
  ASSERT_EQ(bytes, static_cast<std::uint32_t>(wav.size() - 44));

  // Two bytes make a sample: 800 bytes at 8000 Hz last 0.05 s.
  const double seconds = bytes / 2.0 / rate;
  EXPECT_GT(seconds, 0.02);
  EXPECT_LT(seconds, 0.5);

  int peak = 0;
  for (int at = 44; at + 1 < wav.size(); at += 2)
    peak = std::max(peak, std::abs(static_cast<std::int16_t>(u16(wav, at))));
  EXPECT_GT(peak, 3000) << "the click is inaudible";
  EXPECT_LT(peak, 32767) << "the click clips";
  // It fades out rather than stopping with a pop.
  EXPECT_LT(std::abs(static_cast<std::int16_t>(u16(wav, wav.size() - 2))), 50);
}

TEST(ReverseSound, StandsNextToTheProgram) {
  const QByteArray copy = readFile(QString::fromUtf8(MORVANE_BINARY_DIR) + "/app/reverse.wav");
  // Without this, two unreadable files would compare equal.
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_EQ(copy, readFile(SoundPath));
}

}  // namespace
}  // namespace morvane

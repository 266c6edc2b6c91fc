#pragma once
// The sound files of audiorec: RIFF WAVE with one PCM format chunk and one
// data chunk, in the twenty recording formats of its list.
#include <QString>

#include <cstdint>
#include <string>

class QIODevice;

namespace clinora::media {

struct PcmFormat {
    int rate = 8000;
    int bits = 16;
    int channels = 1;
    int blockAlign() const { return channels * bits / 8; }
    int bytesPerSecond() const { return blockAlign() * rate; }
};

inline constexpr int kFormatCount = 20;
inline constexpr int kDefaultFormat = 3;  // 8000 Hz, 16 bits, mono

// Format 1 to 20: the channels run fastest, then the sample size, then the rate.
PcmFormat pcmFormat(int number);
// "PCM: 8.000 kHz, 16 Bit, Mono", with the given decimal separator.
QString formatText(int number, QChar decimal);

// The 44 bytes before the samples.
std::string wavHeader(const PcmFormat& f, std::uint32_t dataBytes);

struct WavInfo {
    PcmFormat format;
    qint64 dataOffset = 0;
    qint64 dataBytes = 0;
    qint64 durationMs() const { return format.bytesPerSecond() ? dataBytes * 1000 / format.bytesPerSecond() : 0; }
};
// Reads the chunks of a RIFF WAVE file up to its data; false when it is not
// a PCM wave file, with the reason in `why`.
bool readWav(QIODevice& in, WavInfo& info, QString* why = nullptr);

// Peak of a buffer in percent: 16-bit samples by their largest value
// x 100 / 32767; 8-bit ones by (largest byte - 128) x 100 / 127, 0 when none
// reaches 128.
int peakLevel(const char* data, qint64 bytes, int bits);

// The position as the window shows it: "4.07", "1:02.50", "1:00:05.00".
QString positionText(qint64 ms, QChar timeSeparator, QChar decimal);

}  // namespace clinora::media

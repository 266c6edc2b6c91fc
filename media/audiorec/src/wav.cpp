/*
 * Turns format numbers into PCM parameters, writes and reads RIFF headers, and works out the texts
 * and levels shown to the user. The functions share no state and work on their arguments alone;
 * readWav also moves the device it is given. wavHeader and readWav agree on one layout through the
 * little-endian byte helpers, so a change on one side needs its match on the other. formatText
 * takes its numbers from pcmFormat, which keeps the displayed texts and the real parameters in
 * step.
 */
#include "media/audiorec/src/wav.hpp"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace clinora::media {

namespace {

void put16(std::string& s, std::uint16_t v) {
    s += char(v & 0xff);
    s += char(v >> 8);
}
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff);
}
// The bytes pass through uint8_t because plain char may be signed: 0x80 would otherwise widen to
// 0xffffff80 and fill the higher bytes with ones.
std::uint32_t get32(const char* p) {
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
           std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}
std::uint16_t get16(const char* p) { return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8); }

// Returns false so a caller can leave with its reason in one statement; a null `why` drops the
// text.
bool fail(QString* why, const QString& text) {
    if (why) *why = text;
    return false;
}

}  // namespace

// Numbers outside 1 to 20 are pulled to the nearest end. Number 15 gives n = 14: 14 / 4 = 3 picks
// 44100, 14 % 4 = 2 picks 16 bits and 14 % 2 = 0 picks mono.
PcmFormat pcmFormat(int number) {
    static constexpr int rates[] = {8000, 11025, 22050, 44100, 48000};
    const int n = std::clamp(number, 1, kFormatCount) - 1;
    return {rates[n / 4], (n % 4) < 2 ? 8 : 16, (n % 2) + 1};
}

QString formatText(int number, QChar decimal) {
    const PcmFormat f = pcmFormat(number);
    QString khz = QString::number(f.rate / 1000.0, 'f', 3);
    khz.replace('.', decimal);
    return QString("PCM: %1 kHz, %2 Bit, %3").arg(khz).arg(f.bits).arg(f.channels == 1 ? "Mono" : "Stereo");
}

std::string wavHeader(const PcmFormat& f, std::uint32_t dataBytes) {
    std::string h = "RIFF";
    // The RIFF size leaves out its own 8-byte head, so of the 44 header bytes 36 count.
    put32(h, 36 + dataBytes);
    h += "WAVEfmt ";
    put32(h, 16);
    put16(h, 1);  // PCM
    put16(h, std::uint16_t(f.channels));
    put32(h, std::uint32_t(f.rate));
    put32(h, std::uint32_t(f.bytesPerSecond()));
    put16(h, std::uint16_t(f.blockAlign()));
    put16(h, std::uint16_t(f.bits));
    h += "data";
    put32(h, dataBytes);
    return h;
}

// Use `info` only after true: its format fields are filled before they are checked. On success the
// device stands at the first sample.
bool readWav(QIODevice& in, WavInfo& info, QString* why) {
    char riff[12];
    if (in.read(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return fail(why, "no es un archivo de sonido WAVE");
    bool haveFormat = false;
    while (true) {
        char head[8];
        if (in.read(head, 8) != 8) return fail(why, "el archivo de sonido no tiene datos");
        const std::uint32_t size = get32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16) return fail(why, "el formato del archivo de sonido está dañado");
            QByteArray fmt = in.read(size);
            if (fmt.size() != qsizetype(size)) return fail(why, "el formato del archivo de sonido está dañado");
            if (get16(fmt.constData()) != 1) return fail(why, "el archivo de sonido no es PCM");
            info.format.channels = get16(fmt.constData() + 2);
            info.format.rate = int(get32(fmt.constData() + 4));
            info.format.bits = get16(fmt.constData() + 14);
            if ((info.format.bits != 8 && info.format.bits != 16) || info.format.channels < 1 ||
                info.format.channels > 2 || info.format.rate <= 0)
                return fail(why, "el formato del archivo de sonido no se puede reproducir");
            haveFormat = true;
            // Chunks are padded to an even length that the size field does not count; without this
            // step the next head would be read one byte off.
            if (size & 1) in.read(1);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) return fail(why, "el archivo de sonido no tiene formato");
            info.dataOffset = in.pos();
            // A recording cut short keeps a zero size: the samples run to the end.
            const qint64 rest = in.size() - info.dataOffset;
            // A size larger than what is left in the file is cut to the rest, so dataBytes never
            // reaches past the end.
            info.dataBytes = (size == 0 || qint64(size) > rest) ? rest : qint64(size);
            return true;
        } else {
            if (!in.seek(in.pos() + size + (size & 1))) return fail(why, "el archivo de sonido está dañado");
        }
    }
}

int peakLevel(const char* data, qint64 bytes, int bits) {
    if (bits == 16) {
        int peak = 0;
        // An odd last byte is ignored. The peak starts at 0, so negative samples never raise it.
        for (qint64 i = 0; i + 1 < bytes; i += 2) {
            const int v = std::int16_t(std::uint16_t(std::uint8_t(data[i]) | std::uint8_t(data[i + 1]) << 8));
            peak = std::max(peak, v);
        }
        return std::min(100, peak * 100 / 32767);
    }
    int peak = 0;
    for (qint64 i = 0; i < bytes; ++i) peak = std::max(peak, int(std::uint8_t(data[i])));
    // Unsigned 8-bit samples rest at 128, so 255 gives 127 * 100 / 127 = 100.
    return peak < 128 ? 0 : (peak - 128) * 100 / 127;
}

QString positionText(qint64 ms, QChar timeSeparator, QChar decimal) {
    // Hundredths are cut, not rounded: 59999 ms stays "59.99" and never shows as 60 seconds.
    const qint64 hundredths = (ms / 10) % 100;
    const qint64 seconds = ms / 1000;
    const QString tail = QString(decimal) + QString("%1").arg(hundredths, 2, 10, QChar('0'));
    if (seconds < 60) return QString::number(seconds) + tail;
    const QString ss = QString("%1").arg(seconds % 60, 2, 10, QChar('0'));
    if (seconds < 3600) return QString::number(seconds / 60) + timeSeparator + ss + tail;
    return QString::number(seconds / 3600) + timeSeparator + QString("%1").arg((seconds / 60) % 60, 2, 10, QChar('0')) +
           timeSeparator + ss + tail;
}

}  // namespace clinora::media

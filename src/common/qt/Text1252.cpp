#include "common/qt/Text1252.h"

#include <array>
#include <cstddef>

namespace bruitel {

namespace {

// The characters of bytes 0x80 to 0x9F; the other bytes are the Unicode code points of the
// same value.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char toByte(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    for (std::size_t k = 0; k < High.size(); ++k) {
        if (High[k] == unit) {
            return static_cast<char>(0x80 + k);
        }
    }
    return '?';
}

} // namespace

QString ToQString(std::string_view bytes) {
    // Written in place: the sound list converts every entry at each load.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? High[b - 0x80] : static_cast<char16_t>(b));
    }
    return text;
}

std::string FromQString(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // one character outside the basic plane: one "?"
            bytes += '?';
            continue;
        }
        bytes += ch.isSurrogate() ? '?' : toByte(ch.unicode());
    }
    return bytes;
}

} // namespace bruitel

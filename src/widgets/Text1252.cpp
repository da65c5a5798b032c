#include "widgets/Text1252.h"

#include "common/Windows1252.h"

#include <cstddef>

namespace bruitel {

QString ToQString(std::string_view bytes) {
    // Written in place: the sound list converts every entry at each load.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(static_cast<char16_t>(Windows1252CodePoint(b)));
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
        bytes += ch.isSurrogate()
                     ? '?'
                     : static_cast<char>(Windows1252ByteOf(ch.unicode()).value_or('?'));
    }
    return bytes;
}

} // namespace bruitel

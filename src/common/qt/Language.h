#pragma once

#include <QString>

namespace bruitel {

enum class DisplayLanguage { English, French };

// Every visible text is written in both languages side by side and chosen when shown.
inline QString tr2(DisplayLanguage language, const char* english, const char* french) {
    return QString::fromUtf8(language == DisplayLanguage::French ? french : english);
}

} // namespace bruitel

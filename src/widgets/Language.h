#pragma once

#include "common/Language.h"

#include <QString>

namespace bruitel {

// Every visible text is written in both languages side by side and chosen when shown.
inline QString tr2(DisplayLanguage language, const char* english, const char* french) {
    return QString::fromUtf8(InLanguage(language, english, french));
}

} // namespace bruitel

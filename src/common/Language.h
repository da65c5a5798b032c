#pragma once

namespace bruitel {

// The language of every visible text: the main window's choice, also the platform's for the
// texts it writes itself.
enum class DisplayLanguage { English, French };

// Of a text written in both languages side by side, the one of `language`.
constexpr const char* InLanguage(DisplayLanguage language, const char* english,
                                 const char* french) {
    return language == DisplayLanguage::French ? french : english;
}

} // namespace bruitel

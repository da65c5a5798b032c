#pragma once

// The help window's texts: two single-byte text files beside the program, one per language,
// installed with the program's data files and never written by it.

#include <string>
#include <string_view>

namespace bruitel {

inline constexpr std::string_view EnglishHelpFileName = "SFX_Eng1.txt";
inline constexpr std::string_view FrenchHelpFileName = "SFX_Fra1.txt";
// A help file of an older installation, deleted when the help window opens.
inline constexpr std::string_view ObsoleteHelpFileName = "Bruitel1.txt";

std::string_view HelpFileName(bool french);

// The text box's content from the file's bytes: every line followed by CR LF, so a last line
// without a line end gets one; an empty file gives an empty text.
std::string HelpTextFromFile(std::string_view bytes);

// Our own help, as the file installed with the program holds it: Windows-1252 text, lines
// ending with CR LF.
std::string InstalledHelpFile(bool french);

} // namespace bruitel

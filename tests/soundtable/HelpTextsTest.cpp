// The help files: how the text box shows a file, and our own installed texts.

#include "soundtable/HelpTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace bruitel {
namespace {

// Empty input stays empty, and a missing final line break is added as CRLF; an existing CRLF is
// kept and a bare LF becomes CRLF, so "one\r\ntwo" and "one\r\ntwo\r\n" both give
// "one\r\ntwo\r\n".
TEST(HelpTextFromFile, EveryLineEndsWithCrLf) {
    EXPECT_EQ(HelpTextFromFile(""), "");
    EXPECT_EQ(HelpTextFromFile("one\r\ntwo"), "one\r\ntwo\r\n");
    EXPECT_EQ(HelpTextFromFile("one\r\ntwo\r\n"), "one\r\ntwo\r\n");
    EXPECT_EQ(HelpTextFromFile("\r\n\r\nlast"), "\r\n\r\nlast\r\n");
    EXPECT_EQ(HelpTextFromFile("unix\n"), "unix\r\n");
}

TEST(InstalledHelpFile, IsSingleByteTextInTheLanguageWithCrLf) {
    EXPECT_EQ(HelpFileName(false), "SFX_Eng1.txt");
    EXPECT_EQ(HelpFileName(true), "SFX_Fra1.txt");
    const std::string english = InstalledHelpFile(false);
    const std::string french = InstalledHelpFile(true);
    EXPECT_NE(english.find("Check/Visualize a Samples directory"), std::string::npos);
    // "Contrôler" and "éditeur" in Windows-1252.
    EXPECT_NE(french.find("Contr\xF4ler/Visualiser un r\xE9pertoire Samples"), std::string::npos);
    // The literal is split because a hex escape would otherwise swallow the following hex digit
    // "D".
    EXPECT_NE(french.find("\xC9"
                          "DITEUR"),
              std::string::npos);
    // Each installed text must already be in the form HelpTextFromFile produces, so running it
    // through again leaves it unchanged.
    for (const std::string& text : {english, french}) {
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        EXPECT_EQ(HelpTextFromFile(text), text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                EXPECT_EQ(text[i - 1], '\r') << "a bare LF at " << i;
            }
            // 0xC3 is the UTF-8 lead byte of accented letters such as ô and é.
            EXPECT_NE(static_cast<unsigned char>(text[i]), 0xC3) << "UTF-8 left at " << i;
        }
    }
}

} // namespace
} // namespace bruitel

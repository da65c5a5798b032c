/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions: all 256 bytes
 * come back unchanged as distinct characters, the Windows-only letters map to their Unicode
 * points, and characters without a byte become "?".
 */
#include "widgets/Text1252.h"

#include <gtest/gtest.h>

#include <string>

namespace bruitel {
namespace {

TEST(Text1252Test, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const QString text = ToQString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(FromQString(text), all);
    // Distinct bytes give distinct characters.
    for (int a = 0; a < 256; ++a) {
        for (int b = a + 1; b < 256; ++b) {
            ASSERT_NE(text.at(a), text.at(b)) << a << " " << b;
        }
    }
}

TEST(Text1252Test, MapsTheWindowsCharacters) {
    EXPECT_EQ(ToQString("caf\xe9"), QString::fromUtf8("café"));
    EXPECT_EQ(ToQString("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(ToQString("\x9f\x8c"), QString::fromUtf8("Ÿ\u0152"));
    // The five bytes that code page 1252 leaves undefined come back as the control character of
    // the same value.
    EXPECT_EQ(ToQString("\x81\x8d\x8f\x90\x9d"),
              QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
    EXPECT_EQ(FromQString(QString::fromUtf8("é€ – “x”")), "\xe9\x80 \x96 \x93x\x94");
    // An embedded NUL is kept, the length coming from the std::string rather than a terminator.
    EXPECT_EQ(ToQString(std::string("a\0b", 3)).size(), 3);
}

TEST(Text1252Test, UnrepresentableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(FromQString(QString::fromUtf8("a中b")), "a?b");
    EXPECT_EQ(FromQString(QString::fromUtf8("x😀y")), "x?y"); // a surrogate pair: one "?"
    EXPECT_EQ(FromQString(QString(QChar(0x0080))), "?");     // its byte is the euro sign
    EXPECT_EQ(FromQString(QString(QChar(0xD800))), "?");     // a lone surrogate
    EXPECT_EQ(FromQString(QString()), "");
}

} // namespace
} // namespace bruitel

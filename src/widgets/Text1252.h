#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace bruitel {

// Single-byte model text (Windows-1252) to and from Qt strings, used only at the widget edge.
// The five bytes that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same value, so every byte survives a round trip.

QString ToQString(std::string_view bytes);

// A character that Windows-1252 cannot hold becomes "?".
std::string FromQString(const QString& text);

} // namespace bruitel

/*
 * Converts folder names and paths between Qt strings and native forms: on Windows through
 * Windows-1252 bytes or wide strings, elsewhere through the local 8-bit encoding.
 */
#include "common/qt/FolderText.h"

#include "common/qt/Text1252.h"

namespace bruitel {

QString FolderText(const std::string& bytes) {
#ifdef _WIN32
    return ToQString(bytes);
#else
    return QString::fromLocal8Bit(bytes);
#endif
}

std::string FolderBytes(const QString& text) {
#ifdef _WIN32
    return FromQString(text);
#else
    return text.toLocal8Bit().toStdString();
#endif
}

QString PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    // The wide string carries Windows path characters that Windows-1252 cannot hold.
    return QString::fromStdWString(path.wstring());
#else
    return QString::fromLocal8Bit(path.string());
#endif
}

std::filesystem::path PathFromText(const QString& text) {
#ifdef _WIN32
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(text.toLocal8Bit().toStdString());
#endif
}

} // namespace bruitel

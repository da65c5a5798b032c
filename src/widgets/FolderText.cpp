#include "widgets/FolderText.h"

#include "common/Windows1252.h"
#include "widgets/Text1252.h"

namespace bruitel {

QString FolderText(const std::string& bytes) {
#ifdef _WIN32
    // UTF-8, as the core holds folders on Windows; bytes that are not (a folder the core did
    // not convert) are Windows-1252, as the core's paths read them too.
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return ToQString(bytes);
#else
    return QString::fromLocal8Bit(bytes);
#endif
}

std::string FolderBytes(const QString& text) {
#ifdef _WIN32
    return text.toUtf8().toStdString();
#else
    return text.toLocal8Bit().toStdString();
#endif
}

QString PathText(const std::filesystem::path& path) {
#ifdef _WIN32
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

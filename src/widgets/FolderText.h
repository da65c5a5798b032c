#pragma once

#include <QString>

#include <filesystem>
#include <string>

namespace bruitel {

// Folder texts of the parameter file and the level editor's folders, as the core holds them:
// UTF-8 on Windows (the core makes them UTF-16 paths, so a folder outside the ANSI code page is
// reached too), the file system's own bytes elsewhere. These convert them, and paths, to and
// from Qt strings for labels, messages and file dialogs.

// Folder bytes as shown.
QString FolderText(const std::string& bytes);
// A folder or path typed or chosen by the user, as folder bytes.
std::string FolderBytes(const QString& text);

// A path as shown (its own separators) and back.
QString PathText(const std::filesystem::path& path);
std::filesystem::path PathFromText(const QString& text);

} // namespace bruitel

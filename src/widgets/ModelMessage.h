#pragma once

// The model's messages shown to the user, and the texts they are built from: shared by the main
// window and the dialogs.

#include "platform/Platform.h"
#include "soundtable/MessageText.h"
#include "widgets/Language.h"

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace bruitel {

// Shows a message of the model in the user's language; returns the button pressed.
MessageAnswer ShowModelMessage(Platform& platform, DisplayLanguage language,
                               const MessageText& message);

// Writes `content` to Bruitel.paw in `programFolder` (WriteUserReferenceFile); when it cannot,
// or no program folder is known, shows the file and the reason, titled `title`, and returns
// false.
bool SaveUserReferences(Platform& platform, DisplayLanguage language,
                        const std::filesystem::path& programFolder, std::string_view content,
                        const TwoLanguageText& title);

// A folder as the messages name it: the system's path ending with a separator.
QString FolderForMessage(const std::filesystem::path& folder);

// UTF-8 for the model's message texts, from single-byte model text or from a Qt string.
std::string Utf8Of(std::string_view bytes1252);
std::string Utf8Of(const QString& text);

} // namespace bruitel

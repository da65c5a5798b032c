/*
 * Turns the model's two-language message descriptions into platform message boxes, and reports a
 * failed save of the user references through one of them. ShowModelMessage translates the model's
 * icon and button kinds into the platform's and picks each text in the display language.
 * SaveUserReferences and FolderForMessage format paths for those messages, and the two Utf8Of
 * overloads bring single-byte model text and Qt strings to the UTF-8 that the message texts take.
 */
#include "widgets/ModelMessage.h"

#include "soundtable/DataFiles.h"
#include "soundtable/Letters.h"
#include "widgets/FolderText.h"
#include "widgets/Text1252.h"

#include <QDir>

namespace bruitel {

namespace fs = std::filesystem;

MessageAnswer ShowModelMessage(Platform& platform, DisplayLanguage language,
                               const MessageText& message) {
    // Only French passes true to In; every other language takes the text In gives for false.
    const bool french = language == DisplayLanguage::French;
    // An icon kind that no case names leaves None, since the switch has no default.
    MessageIcon icon = MessageIcon::None;
    switch (message.Icon) {
    case MessageIconKind::None:
        break;
    case MessageIconKind::Information:
        icon = MessageIcon::Information;
        break;
    case MessageIconKind::Exclamation:
        icon = MessageIcon::Exclamation;
        break;
    case MessageIconKind::Question:
        icon = MessageIcon::Question;
        break;
    case MessageIconKind::Critical:
        icon = MessageIcon::Critical;
        break;
    }
    // Likewise, a button kind that no case names keeps the single Ok button.
    MessageButtons buttons = MessageButtons::Ok;
    switch (message.Buttons) {
    case MessageButtonsKind::Ok:
        break;
    case MessageButtonsKind::OkCancel:
        buttons = MessageButtons::OkCancel;
        break;
    case MessageButtonsKind::YesNo:
        buttons = MessageButtons::YesNo;
        break;
    }
    return platform.ShowMessage(QString::fromStdString(message.Text.In(french)),
                                QString::fromStdString(message.Title.In(french)), icon, buttons);
}

bool SaveUserReferences(Platform& platform, DisplayLanguage language, const fs::path& programFolder,
                        std::string_view content, const TwoLanguageText& title) {
    // With no program folder, a failure is built without any write being tried, so the user still
    // sees the message below and the call returns false.
    const Status written = programFolder.empty() ? Status::failure("no program folder")
                                                 : WriteUserReferenceFile(programFolder, content);
    if (written)
        return true;
    // The message names the file the write aimed at; with an empty folder this is the bare file
    // name.
    const QString file = PathText(programFolder / std::string(UserReferenceFileName));
    ShowModelMessage(platform, language,
                     UserReferencesNotSavedMessage(Utf8Of(file) + "\n" + written.error(), title));
    return false;
}

QString FolderForMessage(const fs::path& folder) {
    // A separator is added only to a non-empty text that lacks one: an empty folder stays empty,
    // and a folder already ending in the separator does not get a second one.
    QString text = QDir::toNativeSeparators(PathText(folder));
    if (!text.isEmpty() && !text.endsWith(QDir::separator()))
        text += QDir::separator();
    return text;
}

std::string Utf8Of(std::string_view bytes1252) {
    // ToQString reads the single-byte model text into Qt, and toStdString then gives its UTF-8.
    return ToQString(bytes1252).toStdString();
}

std::string Utf8Of(const QString& text) {
    return text.toStdString();
}

} // namespace bruitel

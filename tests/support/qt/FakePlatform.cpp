/*
 * Stands in for the platform layer in GoogleTest tests. Each call records what it was asked in a
 * public history and takes its reply from the front of a queue that the test filled beforehand.
 * When nothing is queued, the call adds a test failure and returns a fallback reply. StartProcess
 * and StartTextEditor draw from the same process queue, so their replies must be queued in call
 * order. The destructor reports any queued reply that was never used, so a test fails when an
 * expected prompt never came.
 */
#include "qt/FakePlatform.h"

#include <QDialog>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace bruitel {

namespace {

// Wraps text in double quotes for failure output, converting it to std::string.
std::string Quoted(const QString& text) {
    return "\"" + text.toStdString() + "\"";
}

bool AnswerFits(MessageAnswer answer, MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return answer == MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        // A Yes/No/Cancel message accepts every answer except Ok.
        return answer != MessageAnswer::Ok;
    }
    return false;
}

// The answer a message gets when no answer is queued or the queued one does not fit its buttons:
// Ok for Ok, No for Yes/No, and Cancel for the two kinds that have a Cancel button.
MessageAnswer SafeAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        break;
    }
    return MessageAnswer::Cancel;
}

// Failure output and dialogsShown use the object name, or the class name when no object name is
// set.
QString DialogName(const QDialog& dialog) {
    return dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                                         : dialog.objectName();
}

} // namespace

QString ToString(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QStringLiteral("None");
    case MessageIcon::Information:
        return QStringLiteral("Information");
    case MessageIcon::Exclamation:
        return QStringLiteral("Exclamation");
    case MessageIcon::Question:
        return QStringLiteral("Question");
    case MessageIcon::Critical:
        return QStringLiteral("Critical");
    }
    return QStringLiteral("?");
}

QString ToString(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QStringLiteral("Ok");
    case MessageButtons::OkCancel:
        return QStringLiteral("OkCancel");
    case MessageButtons::YesNo:
        return QStringLiteral("YesNo");
    case MessageButtons::YesNoCancel:
        return QStringLiteral("YesNoCancel");
    }
    return QStringLiteral("?");
}

QString ToString(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return QStringLiteral("Ok");
    case MessageAnswer::Cancel:
        return QStringLiteral("Cancel");
    case MessageAnswer::Yes:
        return QStringLiteral("Yes");
    case MessageAnswer::No:
        return QStringLiteral("No");
    }
    return QStringLiteral("?");
}

// Gathers every reply still queued into one failure, listing each message answer, with its
// expected text when one was given, and a count for each other queue.
FakePlatform::~FakePlatform() {
    std::string left;
    for (const MessageScript& m : messageAnswers)
        left += "\n  message answer " + ToString(m.answer).toStdString() +
                (m.expectedText ? " for " + Quoted(*m.expectedText) : std::string());
    if (!fileDialogResults.empty())
        left += "\n  " + std::to_string(fileDialogResults.size()) + " file dialog result(s)";
    if (!colorAnswers.empty())
        left += "\n  " + std::to_string(colorAnswers.size()) + " colour answer(s)";
    if (!processResults.empty())
        left += "\n  " + std::to_string(processResults.size()) + " process start result(s)";
    if (!dialogHandlers.empty())
        left += "\n  " + std::to_string(dialogHandlers.size()) + " dialog handler(s)";
    if (!left.empty())
        ADD_FAILURE() << "FakePlatform: answers queued but never asked for:" << left;
}

void FakePlatform::answerDialog(int resultCode) {
    // The handler ignores the dialog and closes it with the given code.
    dialogHandlers.push_back([resultCode](QDialog&) { return resultCode; });
}

bool FakePlatform::hasMessage(const QString& text) const {
    for (const Message& m : messages)
        if (m.text == text)
            return true;
    return false;
}

const FakePlatform::Message& FakePlatform::lastMessage() const {
    // Returned after the failure when no message was shown, so the caller still gets a valid
    // reference.
    static const Message none;
    if (messages.empty()) {
        ADD_FAILURE() << "FakePlatform: no message was shown";
        return none;
    }
    return messages.back();
}

void FakePlatform::clearAnswers() {
    messageAnswers.clear();
    fileDialogResults.clear();
    colorAnswers.clear();
    processResults.clear();
    dialogHandlers.clear();
}

MessageAnswer FakePlatform::ShowMessage(const QString& text, const QString& title, MessageIcon icon,
                                        MessageButtons buttons) {
    // The message starts with the safe answer, which a queued answer replaces only when it fits
    // the buttons.
    Message message{text, title, icon, buttons, SafeAnswer(buttons)};
    if (messageAnswers.empty()) {
        ADD_FAILURE() << "FakePlatform: unexpected message " << Quoted(text) << " (title "
                      << Quoted(title) << ", icon " << ToString(icon).toStdString() << ", buttons "
                      << ToString(buttons).toStdString() << "): no answer queued";
    } else {
        const MessageScript script = messageAnswers.front();
        messageAnswers.pop_front();
        // Expected text is optional; when it is set, a mismatch is reported, but the queued answer
        // is still used.
        if (script.expectedText && *script.expectedText != text)
            ADD_FAILURE() << "FakePlatform: expected the message " << Quoted(*script.expectedText)
                          << " but got " << Quoted(text);
        if (AnswerFits(script.answer, buttons))
            message.answer = script.answer;
        else
            ADD_FAILURE() << "FakePlatform: answer " << ToString(script.answer).toStdString()
                          << " does not fit the buttons " << ToString(buttons).toStdString()
                          << " of the message " << Quoted(text);
    }
    messages.push_back(message);
    return message.answer;
}

void FakePlatform::SetLanguage(DisplayLanguage newLanguage) {
    languageHistory.push_back(newLanguage);
    language = newLanguage;
}

std::optional<QString> FakePlatform::fileDialog(const FileDialogRequest& request, bool save) {
    // Recorded before the queue is checked, so that unexpected dialogs also appear in fileDialogs.
    fileDialogs.push_back({save, request});
    if (fileDialogResults.empty()) {
        ADD_FAILURE() << "FakePlatform: unexpected " << (save ? "SaveFile" : "OpenFile")
                      << " dialog " << Quoted(request.title) << ": no result queued";
        return std::nullopt;
    }
    // An empty optional in the queue acts as the user cancelling the dialog.
    std::optional<QString> result = fileDialogResults.front();
    fileDialogResults.pop_front();
    return result;
}

std::optional<QString> FakePlatform::OpenFile(const FileDialogRequest& request) {
    return fileDialog(request, false);
}

std::optional<QString> FakePlatform::SaveFile(const FileDialogRequest& request) {
    return fileDialog(request, true);
}

QColor FakePlatform::ChooseColor(const QColor& initial) {
    colorRequests.push_back(initial);
    if (colorAnswers.empty()) {
        ADD_FAILURE() << "FakePlatform: unexpected ChooseColor (initial "
                      << initial.name().toStdString() << "): no colour queued";
        return initial;
    }
    const QColor answer = colorAnswers.front();
    colorAnswers.pop_front();
    // An invalid queued colour makes the call return the initial colour unchanged.
    return answer.isValid() ? answer : initial;
}

ProcessStart FakePlatform::StartProcess(const ProcessRequest& request) {
    processes.push_back(request);
    if (processResults.empty()) {
        ADD_FAILURE() << "FakePlatform: unexpected StartProcess " << Quoted(request.program)
                      << ": no result queued";
        return {false, 0, QStringLiteral("not started (no result queued)")};
    }
    // Shares processResults with StartTextEditor, so each start of either kind takes the next
    // queued result.
    const ProcessStart result = processResults.front();
    processResults.pop_front();
    return result;
}

ProcessStart FakePlatform::StartTextEditor(const QString& file, WindowStyle style) {
    textEditorStarts.push_back({file, style});
    if (processResults.empty()) {
        ADD_FAILURE() << "FakePlatform: unexpected StartTextEditor " << Quoted(file)
                      << ": no result queued";
        return {false, 0, QStringLiteral("not started (no result queued)")};
    }
    const ProcessStart result = processResults.front();
    processResults.pop_front();
    return result;
}

bool FakePlatform::IsProcessRunning(qint64 id) {
    // Without a processRunning callback, no process counts as running.
    return processRunning && processRunning(id);
}

QStringList FakePlatform::ProcessOutputTail(qint64 id, int maxLines) {
    const auto found = processOutput.find(id);
    if (found == processOutput.end() || maxLines <= 0)
        return {};
    const QStringList& lines = found->second;
    return lines.size() > maxLines ? lines.mid(lines.size() - maxLines) : lines;
}

bool FakePlatform::PlaySample(const QString& file, SampleFailure unplayable) {
    playedSamples.push_back(file);
    // A new play drops any failure callback left from the previous sample.
    sampleFailure = {};
    // Without a sampleResult callback, playing succeeds only when the file exists as a regular
    // file.
    const bool played = sampleResult ? sampleResult(file) : QFileInfo(file).isFile();
    if (played)
        sampleFailure = std::move(unplayable);
    return played;
}

bool FakePlatform::failSamplePlay() {
    if (!sampleFailure)
        return false;
    // Moved out and cleared before the call, so a callback that plays another sample can store a
    // new failure callback without it being wiped afterwards.
    const SampleFailure unplayable = std::move(sampleFailure);
    sampleFailure = {};
    unplayable();
    return true;
}

void FakePlatform::StopSample() {
    ++stopSampleCount;
    // A stopped sample can no longer be made to fail.
    sampleFailure = {};
}

void FakePlatform::ClipboardClear() {
    ++clipboardClearCount;
    clipboardText.clear();
}

void FakePlatform::ClipboardSetText(const QString& text) {
    clipboardHistory.push_back(text);
    clipboardText = text;
}

std::vector<ScreenGeometry> FakePlatform::Screens() {
    const QRect primary(screenPosition, screenSize);
    // The primary screen comes first; its usable area is the whole area minus the panel margins,
    // so 1920x1080 with a 40-pixel bottom panel leaves 1920x1040.
    std::vector<ScreenGeometry> screens{{primary, primary.marginsRemoved(screenPanels)}};
    for (const Screen& screen : otherScreens)
        screens.push_back({screen.whole, screen.whole.marginsRemoved(screen.panels)});
    return screens;
}

void FakePlatform::SetBusyCursor(bool busy) {
    busyCursorHistory.push_back(busy);
    busyCursor = busy;
}

int FakePlatform::ExecDialog(QDialog& dialog) {
    const QString name = DialogName(dialog);
    dialogsShown.push_back(name);
    if (dialogHandlers.empty()) {
        ADD_FAILURE() << "FakePlatform: unexpected dialog " << Quoted(name)
                      << ": no handler queued";
        return QDialog::Rejected;
    }
    // Moved out of the queue before it is called, so a handler that opens a nested dialog takes
    // the next handler in line.
    const DialogHandler handler = std::move(dialogHandlers.front());
    dialogHandlers.pop_front();
    // Shown as exec() would show it, so its show-time code runs; the handler plays the user.
    dialog.show();
    const int code = handler(dialog);
    // If the handler has not already closed the dialog, done() closes it with the handler's code;
    // the handler's code is returned either way.
    if (dialog.isVisible())
        dialog.done(code);
    return code;
}

} // namespace bruitel

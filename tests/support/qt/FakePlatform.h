#pragma once

#include "platform/Platform.h"

#include <QMargins>

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace bruitel {

// The scripted platform of the window tests. Every call is recorded in the public vectors;
// calls that need an answer take it from a queue the test fills beforehand. A call that finds
// its queue empty fails the test (naming the call, and for a message its text) and returns a
// safe default: Cancel or No, no file, the initial colour, not started, Rejected.
// Answers still queued when the fake is destroyed also fail the test.
class FakePlatform : public Platform {
public:
    struct Message {
        QString text;
        QString title;
        MessageIcon icon = MessageIcon::None;
        MessageButtons buttons = MessageButtons::Ok;
        MessageAnswer answer = MessageAnswer::Ok; // what the fake answered
    };
    struct FileDialogCall {
        bool save = false; // SaveFile rather than OpenFile
        FileDialogRequest request;
    };
    // A queued message answer; with expectedText set, a message with another text fails.
    struct MessageScript {
        MessageAnswer answer = MessageAnswer::Ok;
        std::optional<QString> expectedText;
    };
    using DialogHandler = std::function<int(QDialog&)>;

    FakePlatform() = default;
    ~FakePlatform() override;
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // --- what the program did ---
    std::vector<Message> messages;
    std::vector<FileDialogCall> fileDialogs;
    std::vector<QColor> colorRequests;     // the initial colour of each chooser
    std::vector<ProcessRequest> processes; // every start asked for
    std::vector<QString> playedSamples;    // every PlaySample file
    int stopSampleCount = 0;
    std::vector<QString> clipboardHistory; // each text set
    int clipboardClearCount = 0;
    QString clipboardText;               // what the clipboard holds now
    std::vector<bool> busyCursorHistory; // each SetBusyCursor argument
    bool busyCursor = false;             // the pointer now
    std::vector<QString> dialogsShown;   // objectName (or class name) of each ExecDialog
    DisplayLanguage language = DisplayLanguage::English; // the last SetLanguage
    std::vector<DisplayLanguage> languageHistory;        // each SetLanguage argument
    // Every text editor asked for (answered from processResults).
    struct TextEditorCall {
        QString file;
        WindowStyle style = WindowStyle::Normal;
    };
    std::vector<TextEditorCall> textEditorStarts;

    // --- the answers ---
    std::deque<MessageScript> messageAnswers;
    std::deque<std::optional<QString>> fileDialogResults; // nullopt = cancelled
    std::deque<QColor> colorAnswers;                      // an invalid colour = cancelled
    // Answers StartProcess and StartTextEditor.
    std::deque<ProcessStart> processResults;
    std::deque<DialogHandler> dialogHandlers;
    // The primary screen: its size, and where its top-left corner stands on the desktop.
    QSize screenSize{1920, 1080};
    QPoint screenPosition{0, 0};
    // What task bars and docks take at the screen's edges; the available area is the rest.
    QMargins screenPanels;
    // The desktop's other screens, in the order Screens lists them after the primary.
    struct Screen {
        QRect whole;
        QMargins panels;
    };
    std::vector<Screen> otherScreens;
    // Answers IsProcessRunning; unset, every process has ended.
    std::function<bool(qint64)> processRunning;
    // What each process (by id) has written, for ProcessOutputTail; none unless set.
    std::map<qint64, QStringList> processOutput;
    // Answers PlaySample; unset, a sample plays when the file exists.
    std::function<bool(const QString&)> sampleResult;
    // The unplayable handler of the play under way (PlaySample sets it when it answers true;
    // a new play or StopSample drops it).
    SampleFailure sampleFailure;

    // --- helpers that fill the queues ---
    // Answers the next message; with text, that message must have exactly this text.
    void expectMessage(MessageAnswer answer) { messageAnswers.push_back({answer, std::nullopt}); }
    void expectMessage(const QString& text, MessageAnswer answer) {
        messageAnswers.push_back({answer, text});
    }
    void answerFileDialog(std::optional<QString> path) {
        fileDialogResults.push_back(std::move(path));
    }
    void answerColor(const QColor& color) { colorAnswers.push_back(color); }
    // Queues a successful start with this id (or a failed one with the error text).
    void answerProcessStart(qint64 id = 1) { processResults.push_back({true, id, {}}); }
    void answerProcessFailure(const QString& error) { processResults.push_back({false, 0, error}); }
    // The next ExecDialog shows the dialog and calls the handler, which plays the user and
    // returns the result code; a dialog the handler leaves open is closed with that code.
    // ExecDialog returns the handler's code.
    void onDialog(DialogHandler handler) { dialogHandlers.push_back(std::move(handler)); }
    // Closes the next dialog with this result code and nothing else.
    void answerDialog(int resultCode);

    // The system finds, after the play, that it cannot play the sample: calls the handler of
    // the play under way, as the real player does once decoding fails. False when there is none.
    bool failSamplePlay();

    // --- helpers that read the record ---
    bool hasMessage(const QString& text) const;
    const Message& lastMessage() const; // fails the test and returns a blank one when none
    // Forgets every queued answer (without failing).
    void clearAnswers();

    // Platform
    MessageAnswer ShowMessage(const QString& text, const QString& title, MessageIcon icon,
                              MessageButtons buttons) override;
    void SetLanguage(DisplayLanguage language) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    QColor ChooseColor(const QColor& initial) override;
    ProcessStart StartProcess(const ProcessRequest& request) override;
    ProcessStart StartTextEditor(const QString& file, WindowStyle style) override;
    bool IsProcessRunning(qint64 id) override;
    QStringList ProcessOutputTail(qint64 id, int maxLines) override;
    bool PlaySample(const QString& file, SampleFailure unplayable) override;
    void StopSample() override;
    void ClipboardClear() override;
    void ClipboardSetText(const QString& text) override;
    std::vector<ScreenGeometry> Screens() override;
    void SetBusyCursor(bool busy) override;
    int ExecDialog(QDialog& dialog) override;

private:
    std::optional<QString> fileDialog(const FileDialogRequest& request, bool save);
};

// Readable names for failure texts and test output.
QString ToString(MessageIcon icon);
QString ToString(MessageButtons buttons);
QString ToString(MessageAnswer answer);

} // namespace bruitel

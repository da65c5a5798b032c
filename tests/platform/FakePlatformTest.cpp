/*
 * Tests for FakePlatform, which takes each answer to a dialog-like call from a queue filled
 * beforehand and records every request in public fields that the tests read back. Messages, file
 * dialogs, colours, process starts and dialog runs each use their own queue, in the order the
 * answers were given. When a queue is empty or an answer does not fit, the call reports a nonfatal
 * gtest failure and returns the declining answer. Answers still queued when the fake is destroyed
 * are reported too, unless clearAnswers empties the queues first. Sample playback, clipboard,
 * cursor and screens are recorded state whose results the tests can set.
 */
#include "qt/FakePlatform.h"

#include <QDialog>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

namespace bruitel {
namespace {

// The first expectation gives no text, so it accepts any message; the second must match its text
// exactly.
TEST(FakePlatform, RecordsMessagesAndAnswersInOrder) {
    FakePlatform platform;
    platform.expectMessage(MessageAnswer::No);
    platform.expectMessage(QStringLiteral("Modifications not applied."), MessageAnswer::Ok);
    EXPECT_EQ(platform.ShowMessage(QStringLiteral("Quit anyway"), QStringLiteral("Quit"),
                                   MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::No);
    EXPECT_EQ(platform.ShowMessage(QStringLiteral("Modifications not applied."),
                                   QStringLiteral("Generate"), MessageIcon::Exclamation,
                                   MessageButtons::Ok),
              MessageAnswer::Ok);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Quit anyway"));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Quit"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(platform.messages[0].answer, MessageAnswer::No);
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
    EXPECT_TRUE(platform.hasMessage(QStringLiteral("Modifications not applied.")));
    // hasMessage compares the whole text, so the same words without the final period are not
    // found.
    EXPECT_FALSE(platform.hasMessage(QStringLiteral("Modifications not applied")));
}

// Each kind of call has its own queue, and each call takes one entry from it.
TEST(FakePlatform, AnswersEveryOtherCallFromItsQueue) {
    FakePlatform platform;
    platform.answerFileDialog(QStringLiteral("/trle/ngle.exe"));
    platform.answerFileDialog(std::nullopt);
    platform.answerColor(QColor(Qt::red));
    // An invalid QColor as the answer makes ChooseColor return the colour it was given, as the
    // second ChooseColor below checks.
    platform.answerColor(QColor()); // cancelled
    platform.answerProcessStart(42);
    platform.answerProcessFailure(QStringLiteral("no cmd"));

    FileDialogRequest request;
    request.title = QStringLiteral("Select Level editor");
    request.pathMustExist = true;
    EXPECT_EQ(platform.OpenFile(request), QStringLiteral("/trle/ngle.exe"));
    EXPECT_EQ(platform.SaveFile(request), std::nullopt);
    ASSERT_EQ(platform.fileDialogs.size(), 2u);
    // OpenFile and SaveFile take answers from one queue; the save flag tells them apart in the
    // record.
    EXPECT_FALSE(platform.fileDialogs[0].save);
    EXPECT_TRUE(platform.fileDialogs[1].save);
    EXPECT_EQ(platform.fileDialogs[0].request.title, request.title);

    EXPECT_EQ(platform.ChooseColor(QColor(Qt::blue)), QColor(Qt::red));
    EXPECT_EQ(platform.ChooseColor(QColor(Qt::blue)), QColor(Qt::blue));

    ProcessRequest batch;
    batch.program = QStringLiteral("CreateSFX.bat");
    const ProcessStart first = platform.StartProcess(batch);
    EXPECT_TRUE(first.started);
    EXPECT_EQ(first.id, 42);
    EXPECT_FALSE(platform.StartProcess(batch).started);
    EXPECT_EQ(platform.processes.size(), 2u);

    // Until processRunning is set, no id counts as running, not even the id just started.
    EXPECT_FALSE(platform.IsProcessRunning(42));
    platform.processRunning = [](qint64 id) { return id == 42; };
    EXPECT_TRUE(platform.IsProcessRunning(42));
}

TEST(FakePlatform, RecordsPlaybackClipboardCursorAndScreen) {
    FakePlatform platform;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("door1.wav"));
    int reports = 0;
    // This play fails, so its report callback is not kept and failSamplePlay has nothing to call.
    EXPECT_FALSE(platform.PlaySample(missing, [&] { ++reports; }));
    EXPECT_FALSE(platform.failSamplePlay()); // a play that did not start reports nothing
    platform.sampleResult = [](const QString&) { return true; };
    EXPECT_TRUE(platform.PlaySample(missing, [&] { ++reports; }));
    // failSamplePlay calls the pending report once and returns true; after that nothing is
    // pending, so reports ends at 1.
    EXPECT_TRUE(platform.failSamplePlay());
    EXPECT_FALSE(platform.failSamplePlay()); // once
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(platform.PlaySample(missing, [&] { ++reports; }));
    // StopSample drops the pending report, so the failSamplePlay after it finds nothing.
    platform.StopSample();
    EXPECT_FALSE(platform.failSamplePlay()); // dropped by the stop
    // Every PlaySample is recorded, failed or not: three calls give three entries.
    EXPECT_EQ(platform.playedSamples.size(), 3u);
    EXPECT_EQ(platform.stopSampleCount, 1);

    platform.ClipboardSetText(QStringLiteral("old"));
    platform.ClipboardClear();
    EXPECT_TRUE(platform.clipboardText.isEmpty());
    platform.ClipboardSetText(QStringLiteral("line"));
    EXPECT_EQ(platform.clipboardText, QStringLiteral("line"));
    EXPECT_EQ(platform.clipboardClearCount, 1);

    platform.SetBusyCursor(true);
    platform.SetBusyCursor(false);
    // busyCursorHistory keeps every call in order, while busyCursor holds only the last one.
    EXPECT_EQ(platform.busyCursorHistory, (std::vector<bool>{true, false}));
    EXPECT_FALSE(platform.busyCursor);

    using Screens = std::vector<ScreenGeometry>;
    const QRect full(0, 0, 1920, 1080);
    // With nothing set, there is one 1920x1080 screen whose available area is the whole screen.
    EXPECT_EQ(platform.Screens(), (Screens{{full, full}}));
    platform.screenSize = QSize(1024, 768);
    platform.screenPanels = QMargins(0, 24, 0, 40); // a panel at the top, a task bar below
    // a second screen at the right, with a task bar on its left edge
    platform.otherScreens = {{QRect(1024, -200, 1280, 1024), QMargins(48, 0, 0, 0)}};
    // Available areas are the whole less the panels: the primary loses 24 at the top and 40 below,
    // so 768 - 24 - 40 = 704 high from y 24. The second loses 48 on its left, so x 1024 + 48 =
    // 1072 and width 1280 - 48 = 1232.
    EXPECT_EQ(platform.Screens(),
              (Screens{{QRect(0, 0, 1024, 768), QRect(0, 24, 1024, 704)},
                       {QRect(1024, -200, 1280, 1024), QRect(1072, -200, 1232, 1024)}}));
}

TEST(FakePlatform, DialogHandlerDrivesTheShownDialog) {
    FakePlatform platform;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("FmRefW"));
    bool wasVisible = false;
    // The handler runs while the dialog is visible; its return value becomes the dialog's result,
    // and the dialog is hidden afterwards.
    platform.onDialog([&](QDialog& d) {
        wasVisible = d.isVisible();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(platform.ExecDialog(dialog), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // dialogsShown records each dialog by its object name.
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{QStringLiteral("FmRefW")}));
}

TEST(FakePlatform, EmptyQueueFailsAndGivesTheSafeAnswer) {
    FakePlatform platform;
    MessageAnswer answer = MessageAnswer::Yes;
    // The failure text names the message, and for YesNo buttons the answer that declines is No.
    EXPECT_NONFATAL_FAILURE(answer = platform.ShowMessage(
                                QStringLiteral("Delete this reference"), QStringLiteral("Delete"),
                                MessageIcon::Question, MessageButtons::YesNo),
                            "Delete this reference");
    EXPECT_EQ(answer, MessageAnswer::No);
    // For OkCancel buttons the declining answer is Cancel.
    EXPECT_NONFATAL_FAILURE(
        answer = platform.ShowMessage(QStringLiteral("Generate"), QStringLiteral("SFX"),
                                      MessageIcon::Question, MessageButtons::OkCancel),
        "unexpected message");
    EXPECT_EQ(answer, MessageAnswer::Cancel);

    std::optional<QString> file = QStringLiteral("x");
    // With empty queues, OpenFile gives no path, ChooseColor gives back its initial colour and
    // StartProcess reports that nothing started.
    EXPECT_NONFATAL_FAILURE(file = platform.OpenFile({}), "OpenFile");
    EXPECT_EQ(file, std::nullopt);

    QColor color;
    EXPECT_NONFATAL_FAILURE(color = platform.ChooseColor(QColor(Qt::green)), "ChooseColor");
    EXPECT_EQ(color, QColor(Qt::green));

    ProcessStart start{true, 5, {}};
    EXPECT_NONFATAL_FAILURE(start = platform.StartProcess({QStringLiteral("notepad"), {}, {}, {}}),
                            "notepad");
    EXPECT_FALSE(start.started);

    QDialog dialog;
    dialog.setObjectName(QStringLiteral("FmParam"));
    int code = QDialog::Accepted;
    // An unanswered dialog run fails naming the dialog's object name, returns Rejected and leaves
    // the dialog hidden.
    EXPECT_NONFATAL_FAILURE(code = platform.ExecDialog(dialog), "FmParam");
    EXPECT_EQ(code, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(FakePlatform, WrongTextOrUnfitAnswerFails) {
    FakePlatform platform;
    // A message whose text differs from the expected one fails, and the failure names the expected
    // text.
    platform.expectMessage(QStringLiteral("Program aborted"), MessageAnswer::Ok);
    EXPECT_NONFATAL_FAILURE(platform.ShowMessage(QStringLiteral("Program ended"),
                                                 QStringLiteral("Select"), MessageIcon::Exclamation,
                                                 MessageButtons::Ok),
                            "Program aborted");
    // Yes cannot be pressed on OkCancel buttons, so the call fails with "does not fit" and returns
    // Cancel.
    platform.expectMessage(MessageAnswer::Yes);
    MessageAnswer answer = MessageAnswer::Yes;
    EXPECT_NONFATAL_FAILURE(
        answer = platform.ShowMessage(QStringLiteral("Load the SAM file"), QStringLiteral("SAM"),
                                      MessageIcon::Question, MessageButtons::OkCancel),
        "does not fit");
    EXPECT_EQ(answer, MessageAnswer::Cancel);
}

TEST(FakePlatform, AnswersLeftUnusedFailAtTheEnd) {
    // The fake is destroyed inside the failure check, so the destructor's report of the unused
    // message is caught there.
    EXPECT_NONFATAL_FAILURE(
        {
            FakePlatform platform;
            platform.expectMessage(QStringLiteral("Never shown"), MessageAnswer::Ok);
            platform.answerDialog(QDialog::Accepted);
        },
        "Never shown");
    FakePlatform cleared;
    cleared.expectMessage(MessageAnswer::Ok);
    // clearAnswers empties the queue, so this fake's destructor reports nothing.
    cleared.clearAnswers();
}

} // namespace
} // namespace bruitel

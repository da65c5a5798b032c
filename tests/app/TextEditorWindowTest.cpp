// "Open Sounds.txt file": the read-only viewer while changes are pending, otherwise the text
// editor and the reload question.

#include "EditWindowFixture.h"

#include "app/Wiring.h"
#include "soundtable/SoundsTxtView.h"
#include "tools/FmVisu.h"
#include "widgets/Text1252.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bruitel::edittest {
namespace {

// The English reload question. The tests match it against the expected message text exactly, line
// break included, so any change to its wording must be made here too.
const QString ReloadQuestion = QStringLiteral("Reload [sounds.txt]\nand reboot program");

// Fixture that loads the sound table, wires the program's own handlers onto the form, and keeps
// the path of Sounds.txt inside the table folder.
class OpenSoundsTxt : public EditWindow {
protected:
    void SetUp() override {
        load();
        // Wiring is what makes a click on CdEdit reach the program's handler, which the tests that
        // call click() rely on.
        WireProgram(*form);
        soundsTxt = soundTable / "Sounds.txt";
    }
    // Sounds.txt changed on disk, as the user's editor would save it: sound 1 gets a new name.
    void editOnDisk() {
        // Works on the raw file bytes and finds the first occurrence of sound 1's line. ASSERT_NE
        // in this void helper leaves only the helper, not the test, when the line is absent.
        std::string content = ReadBytes(soundsTxt);
        const std::string old = report.Sounds[1].Line;
        const std::size_t at = content.find(old);
        ASSERT_NE(at, std::string::npos);
        // Keeps everything after the first colon. For example, "BELL:\tbell.wav" becomes
        // "EDITED_ON_DISK:\tbell.wav", so only the name differs.
        edited = "EDITED_ON_DISK:" + old.substr(old.find(':') + 1);
        content.replace(at, old.size(), edited);
        WriteBytes(soundsTxt, content);
    }

    fs::path soundsTxt;
    std::string edited;
};

// With changes pending, the edit command opens FmVisu on the file as read from disk. It starts no
// editor, asks nothing, leaves the pending flag set and re-enables CdStop once the viewer closes.
TEST_F(OpenSoundsTxt, PendingChangesOpenTheViewerDimmedNotTheEditor) {
    form->Model.ModificationsPending = true;
    // The pending line is absent from the file, so a viewer built from the model instead of the
    // disk would fail the text comparison.
    form->Model.LiText[1] = "PENDING:\tnot on disk";
    platform.onDialog([this](QDialog& dialog) {
        auto* viewer = qobject_cast<FmVisu*>(&dialog);
        EXPECT_NE(viewer, nullptr);
        EXPECT_FALSE(form->CdStop->isEnabled()); // the header is dimmed around it
        if (viewer) {
            // the file as on disk, not the pending change
            EXPECT_EQ(FromQString(viewer->TxSound->toPlainText()),
                      SoundsTxtViewText(ReadBytes(soundsTxt)));
        }
        // Rejected closes the viewer as a cancel would.
        return int(QDialog::Rejected);
    });
    form->CdEdit->click();
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{"FmVisu"}));
    EXPECT_TRUE(platform.textEditorStarts.empty());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(form->CdStop->isEnabled());
    EXPECT_TRUE(form->Model.ModificationsPending);
}

// Pending changes with the file gone give the "cannot be read" message, unlike the "was not found"
// message when nothing is pending, and open neither the viewer nor the editor.
TEST_F(OpenSoundsTxt, PendingChangesAndNoFileToShow) {
    form->Model.ModificationsPending = true;
    fs::remove(soundsTxt);
    platform.expectMessage(QStringLiteral("The file [sounds.txt] cannot be read\nin ") +
                               MessageFolder(soundTable),
                           MessageAnswer::Ok);
    form->CdEdit_Click();
    EXPECT_TRUE(platform.dialogsShown.empty());
    EXPECT_TRUE(platform.textEditorStarts.empty());
    EXPECT_TRUE(form->CdStop->isEnabled());
}

// One parameter row: the caption set on LbNotpad, the window style the editor must start with, and
// the answer given to the reload question.
struct EditorCase {
    const char* name;
    QString notepadMode; // caption of LbNotpad
    WindowStyle style;
    MessageAnswer answer;
};
// Lets gtest print the case name in test names and failures.
void PrintTo(const EditorCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenInEditor : public OpenSoundsTxt, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(OpenInEditor, StartsTheEditorThenAsksWhetherToReload) {
    const EditorCase& c = GetParam();
    form->LbNotpad->setText(c.notepadMode);
    const std::string before = form->Model.LiText[1];
    editOnDisk();
    platform.answerProcessStart(42);
    platform.expectMessage(ReloadQuestion, c.answer);
    // The click runs the whole sequence in one call: the editor starts, then the reload question
    // is asked.
    form->CdEdit->click();

    ASSERT_EQ(platform.textEditorStarts.size(), 1u);
    EXPECT_EQ(platform.textEditorStarts[0].file, QString::fromStdString(soundsTxt.string()));
    EXPECT_EQ(platform.textEditorStarts[0].style, c.style);
    EXPECT_TRUE(platform.dialogsShown.empty());
    const FakePlatform::Message& question = platform.lastMessage();
    EXPECT_EQ(question.title, QStringLiteral("Notepad"));
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    // Yes takes what the editor saved; No keeps the table as loaded
    EXPECT_EQ(form->Model.LiText[1], c.answer == MessageAnswer::Yes ? edited : before);
}

// The third row shows that "Max", differing from "MAX" only in case, still gives Maximized, since
// only "NOR" yields Normal.
INSTANTIATE_TEST_SUITE_P(Modes, OpenInEditor,
                         ::testing::Values(EditorCase{"MaximizedYes", QStringLiteral("MAX"),
                                                      WindowStyle::Maximized, MessageAnswer::Yes},
                                           EditorCase{"NormalNo", QStringLiteral("NOR"),
                                                      WindowStyle::Normal, MessageAnswer::No},
                                           // any caption but "NOR" is maximized
                                           EditorCase{"DesignCaptionNo", QStringLiteral("Max"),
                                                      WindowStyle::Maximized, MessageAnswer::No}));

// French changes both the question text and its title.
TEST_F(OpenSoundsTxt, QuestionInFrench) {
    form->setLanguage(DisplayLanguage::French);
    platform.answerProcessStart();
    platform.expectMessage(
        QStringLiteral("Faut-il recharger le fichier sounds.txt\net réinitialiser le programme"),
        MessageAnswer::No);
    form->CdEdit_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Bloc note"));
}

// A failed start adds the platform's reason after the folder on its own line, shows one
// exclamation message and asks no reload question.
TEST_F(OpenSoundsTxt, NoEditorIsSaidWithTheFolderAndNoQuestion) {
    platform.answerProcessFailure(QStringLiteral("No text editor was found (xdg-open)."));
    platform.expectMessage(
        QStringLiteral("The text editor could not be started on [sounds.txt]\nin ") +
            MessageFolder(soundTable) + QStringLiteral("\nNo text editor was found (xdg-open)."),
        MessageAnswer::Ok);
    form->CdEdit_Click();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Notepad"));
}

TEST_F(OpenSoundsTxt, MissingFileIsSaidAndNoEditorStarts) {
    fs::remove(soundsTxt);
    platform.expectMessage(QStringLiteral("The file [sounds.txt] was not found\nin ") +
                               MessageFolder(soundTable),
                           MessageAnswer::Ok);
    form->CdEdit_Click();
    EXPECT_TRUE(platform.textEditorStarts.empty());
}

// The uppercase name must still be found, and the editor receives the name as it is on disk.
TEST_F(OpenSoundsTxt, FileFoundWithoutRegardToCase) {
    fs::rename(soundsTxt, soundTable / "SOUNDS.TXT");
    platform.answerProcessStart();
    platform.expectMessage(ReloadQuestion, MessageAnswer::No);
    form->CdEdit_Click();
    ASSERT_EQ(platform.textEditorStarts.size(), 1u);
    EXPECT_EQ(platform.textEditorStarts[0].file,
              QString::fromStdString((soundTable / "SOUNDS.TXT").string()));
}

} // namespace
} // namespace bruitel::edittest

// The real platform and the program's own wiring on a desktop of two screens: Qt's offscreen
// platform, given the two screens below before the application starts. The main window, moved
// onto the right-hand screen, stays there through a panel, the tall layout, a language switch,
// the dialogs that open beside its buttons and a reload.

#include "app/FmSFX.h"
#include "app/Wiring.h"
#include "platform/QtPlatform.h"

#include "FixtureBuilder.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace bruitel {
namespace {

// The primary screen at the origin, and at its right a laptop's smaller one.
constexpr QRect PrimaryScreen(0, 0, 1600, 1000);
constexpr QRect RightScreen(1600, 0, 1366, 768);

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

::testing::AssertionResult Inside(const QWidget& window, const QRect& screen) {
    const QRect frame = window.frameGeometry();
    if (screen.contains(frame))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << window.objectName().toStdString() << " at "
                                         << Text(frame) << " is not inside " << Text(screen);
}

TEST(TwoScreens, PlatformListsBothScreensThePrimaryFirst) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the offscreen platform's two screens";
    QtPlatform platform;
    const std::vector<ScreenGeometry> screens = platform.Screens();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].whole, PrimaryScreen);
    EXPECT_EQ(screens[0].available, PrimaryScreen);
    EXPECT_EQ(screens[1].whole, RightScreen);
    EXPECT_EQ(screens[1].available, RightScreen);
}

class RealProgramOnTwoScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        ASSERT_TRUE(temp.ok());
        testing::FixtureOptions options;
        options.ParameterFile = testing::ParameterFileForm::Full;
        options.WriteSamples = false;
        // The edit group open, the samples panel closed: its toggle widens the window.
        options.StartupDisplay = DisplayOptions{.WadFunctions = true,
                                                .PgmFunctions = true,
                                                .Modifications = true,
                                                .EditFunctions = true,
                                                .Wads = true,
                                                .LettersObjects = true,
                                                .Samples = false,
                                                .LineInSoundsTxt = false};
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        report = std::move(built).value();
        form.emplace(platform, report.ProgramFolder);
        WireProgram(*form);
        ASSERT_TRUE(form->Form_Load());
    }
    void TearDown() override {
        if (form) {
            form->UnloadObjectPicker();
            form->hide();
        }
    }

    // Clicks `command`, whose modal dialog the real platform runs, and gives the dialog's frame
    // once it has shown (and docked, for those that dock when activated); the dialog is then
    // closed.
    QRect modalFrame(QPushButton* command) {
        std::optional<QRect> frame;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible() || frame)
                return;
            QApplication::processEvents();
            frame = dialog->frameGeometry();
            dialog->reject();
        });
        poll.start();
        command->click();
        poll.stop();
        EXPECT_TRUE(frame.has_value()) << command->objectName().toStdString();
        return frame.value_or(QRect());
    }

    QtPlatform platform;
    testing::TempFolder temp;
    testing::FixtureReport report;
    std::optional<FmSFX> form;
};

TEST_F(RealProgramOnTwoScreens, MainWindowStaysOnTheRightHandScreen) {
    // The program starts on the primary screen.
    EXPECT_TRUE(Inside(*form, PrimaryScreen));

    // Moved by the user against the right-hand screen's right edge.
    form->move(RightScreen.right() + 1 - form->frameGeometry().width(), 40);
    ASSERT_TRUE(Inside(*form, RightScreen));

    form->ImSamp_Click(0); // the samples panel widens the window
    ASSERT_TRUE(form->CurrentDisplay.Samples);
    EXPECT_TRUE(Inside(*form, RightScreen)) << "after the samples panel";

    form->setLanguage(DisplayLanguage::French);
    EXPECT_TRUE(Inside(*form, RightScreen)) << "in French";
    form->setLanguage(DisplayLanguage::English);
    EXPECT_TRUE(Inside(*form, RightScreen)) << "in English";

    // Near the bottom, the tall layout moves the window up to that screen's bottom; taller
    // than this screen, its top stays on it.
    form->move(form->x(), RightScreen.bottom() + 1 - form->frameGeometry().height());
    form->ImPlus_Click(0);
    ASSERT_TRUE(form->CurrentDisplay.LineInSoundsTxt);
    EXPECT_EQ(form->frameGeometry().top(), RightScreen.top());
    EXPECT_GE(form->frameGeometry().left(), RightScreen.left());
    EXPECT_LE(form->frameGeometry().right(), RightScreen.right());
    form->ImPlus_Click(0);
    EXPECT_TRUE(Inside(*form, RightScreen)) << "compact again";

    // The dialogs beside their buttons open on this screen, the main window with them: their
    // buttons lie at the window's right, so each is pulled back against this screen's edge.
    for (QPushButton* command : {form->CdParam, form->CdExport, form->CdRefW}) {
        const QRect dialog = modalFrame(command);
        EXPECT_TRUE(RightScreen.contains(dialog))
            << command->objectName().toStdString() << "'s dialog at " << Text(dialog);
        EXPECT_EQ(dialog.right(), RightScreen.right()) << command->objectName().toStdString();
        EXPECT_TRUE(Inside(*form, RightScreen)) << "with " << command->objectName().toStdString();
    }

    // The modeless object picker too.
    form->CdOBJ_Click();
    ASSERT_NE(form->FmObjet, nullptr);
    EXPECT_TRUE(Inside(*form->FmObjet, RightScreen));
    EXPECT_TRUE(Inside(*form, RightScreen)) << "with the object picker";
    form->CdOBJ_Click();

    // A reload places the window again on the screen it is on.
    ASSERT_TRUE(form->ReloadMainForm());
    EXPECT_TRUE(Inside(*form, RightScreen)) << "after a reload";
}

} // namespace
} // namespace bruitel

// The two screens are given to Qt's offscreen platform before the application starts.
int main(int argc, char* argv[]) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("two-screens.json"));
    QFile file(config);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
        return 1;
    const auto screen = [](const char* name, const QRect& r) {
        return QStringLiteral(R"({"name": "%1", "x": %2, "y": %3, "width": %4, "height": %5})")
            .arg(QLatin1String(name))
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    file.write(
        QStringLiteral(R"({"screens": [%1, %2]})")
            .arg(screen("primary", bruitel::PrimaryScreen), screen("right", bruitel::RightScreen))
            .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

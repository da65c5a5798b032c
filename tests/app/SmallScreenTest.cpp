// Every window and dialog of the program on the screens of small laptops (1024 x 768 and
// 1366 x 768, one of them with a task bar), with the main window in its tall and compact
// layouts and every panel and command group open (its widest form): each is opened through the
// program's own wiring and must lie in the screen's available area, or, when larger than it,
// keep its left and top edges on the area's. The same small screen also stands beside a larger
// primary screen, with the main window moved onto it: everything stays on the small screen.

#include "app/FmSFX.h"
#include "app/Wiring.h"
#include "exchange/FmImport.h"
#include "prefs/FmParam.h"
#include "tools/FmCheck.h"

#include "FixtureBuilder.h"
#include "qt/FakePlatform.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace bruitel {
namespace {

struct ScreenCase {
    const char* name;
    QSize screen;
    QMargins panels; // task bars and docks
    bool tall;       // the main window's layout
    // Where the small screen's corner stands on a desktop whose primary screen is 1920 x 1080
    // at the origin; none: the small screen is the only one.
    std::optional<QPoint> besidePrimary = std::nullopt;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

class SmallScreen : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        const ScreenCase& c = GetParam();
        ASSERT_TRUE(temp.ok());
        testing::FixtureOptions options;
        options.ParameterFile = testing::ParameterFileForm::Full;
        options.WriteSamples = false;
        // Every panel and command group open: the main window at its widest.
        options.StartupDisplay = DisplayOptions{.WadFunctions = true,
                                                .PgmFunctions = true,
                                                .Modifications = true,
                                                .EditFunctions = true,
                                                .Wads = true,
                                                .LettersObjects = true,
                                                .Samples = true,
                                                .LineInSoundsTxt = c.tall};
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        report = std::move(built).value();

        if (c.besidePrimary) {
            platform.screenSize = QSize(1920, 1080);
            platform.otherScreens = {{QRect(*c.besidePrimary, c.screen), c.panels}};
        } else {
            platform.screenSize = c.screen;
            platform.screenPanels = c.panels;
        }
        area = platform.Screens().back().available;
        form.emplace(platform, report.ProgramFolder);
        WireProgram(*form);
        ASSERT_TRUE(form->Form_Load());
        if (c.besidePrimary) {
            // The program starts on the primary screen; moved onto the small one, a reload
            // places it there again.
            ASSERT_FALSE(area.intersects(form->frameGeometry()));
            form->move(area.topLeft() + QPoint(20, 10));
            ASSERT_TRUE(form->ReloadMainForm());
        }
        ASSERT_EQ(form->CurrentDisplay.LineInSoundsTxt, c.tall);
        platform.clearAnswers();
        platform.messages.clear();
    }
    void TearDown() override {
        if (form)
            form->UnloadObjectPicker();
    }

    // In the area; larger than it, against its left and top edges.
    void expectInArea(const QWidget& window, const std::string& what) const {
        const QRect frame = window.frameGeometry();
        SCOPED_TRACE(what + " at " + Text(frame) + " on the area " + Text(area));
        if (frame.width() <= area.width()) {
            EXPECT_GE(frame.left(), area.left());
            EXPECT_LE(frame.right(), area.right());
        } else {
            EXPECT_EQ(frame.left(), area.left());
        }
        if (frame.height() <= area.height()) {
            EXPECT_GE(frame.top(), area.top());
            EXPECT_LE(frame.bottom(), area.bottom());
        } else {
            EXPECT_EQ(frame.top(), area.top());
        }
    }

    // Clicks a main-window command whose modal dialog `check` looks at, then closes.
    void openFromMain(QPushButton* command, const std::function<void(QDialog&)>& check) {
        bool shown = false;
        platform.onDialog([&](QDialog& dialog) {
            shown = true;
            // The dialogs that dock each time they are activated do so now, as once shown.
            QApplication::processEvents();
            check(dialog);
            return int(QDialog::Rejected);
        });
        command->click();
        EXPECT_TRUE(shown) << command->objectName().toStdString();
    }
    // The dialog and the main window, both on the screen.
    void expectBothInArea(QDialog& dialog) {
        expectInArea(dialog, dialog.objectName().toStdString());
        expectInArea(*form, "the main window with " + dialog.objectName().toStdString());
    }

    FakePlatform platform;
    testing::TempFolder temp;
    testing::FixtureReport report;
    std::optional<FmSFX> form;
    QRect area;
};

TEST_P(SmallScreen, MainWindowStartsOnTheScreen) {
    expectInArea(*form, "the main window");
    // Tall, it is higher than these screens: its top, with the WAD header and Close, is on it.
    EXPECT_GE(form->CdStop->mapTo(&*form, QPoint()).y() + form->y(), area.top());
}

// A panel that widens the main window at the screen's right edge brings it back on the
// screen: Close and the command column stay reachable.
TEST_P(SmallScreen, OpeningAPanelKeepsTheMainWindowOnTheScreen) {
    form->show();
    form->ImSamp_Click(0); // the samples panel closes: the window narrows
    ASSERT_FALSE(form->CurrentDisplay.Samples);
    form->move(area.right() + 1 - form->width(), form->y());
    form->ImSamp_Click(0); // and opens again at the edge
    expectInArea(*form, "the main window");
}

// The captions of the other language may widen the window: at the screen's right edge it is
// brought back on the screen, both ways.
TEST_P(SmallScreen, LanguageSwitchKeepsTheMainWindowOnTheScreen) {
    form->move(area.right() + 1 - form->width(), form->y());
    form->setLanguage(DisplayLanguage::French);
    expectInArea(*form, "the main window in French");
    form->move(area.right() + 1 - form->width(), form->y());
    form->setLanguage(DisplayLanguage::English);
    expectInArea(*form, "the main window in English");
}

TEST_P(SmallScreen, DialogsOfTheMainWindowOpenOnTheScreen) {
    for (QPushButton* command : {form->CdRefW, form->CdViewWAD, form->CdExport, form->CdHlp})
        openFromMain(command, [this](QDialog& dialog) { expectBothInArea(dialog); });

    // The viewer of Sounds.txt: while changes are not applied.
    form->Model.ModificationsPending = true;
    openFromMain(form->CdEdit, [this](QDialog& dialog) { expectBothInArea(dialog); });
    form->Model.ModificationsPending = false;

    openFromMain(form->CdStats, [this](QDialog& dialog) { expectBothInArea(dialog); });
    openFromMain(form->CdChSamp, [this](QDialog& dialog) { expectBothInArea(dialog); });
}

// The import and the samples check grow when they expand: they stay on the screen.
TEST_P(SmallScreen, ExpandedDialogsStayOnTheScreen) {
    openFromMain(form->CdImport, [this](QDialog& dialog) {
        expectBothInArea(dialog);
        auto& import = dynamic_cast<FmImport&>(dialog);
        import.ImPlus_Click(0);
        ASSERT_TRUE(import.WindowExpanded);
        expectInArea(import, "the expanded import");
    });
    openFromMain(form->CdSmpCheck, [this](QDialog& dialog) {
        expectBothInArea(dialog);
        auto& check = dynamic_cast<FmCheck&>(dialog);
        check.ImPlus_Click(0);
        ASSERT_TRUE(check.Expanded);
        expectInArea(check, "the expanded samples check");
    });
}

// The preferences' own dialogs move the preferences and the main window with them: all three
// stay on the screen.
TEST_P(SmallScreen, PreferencesAndTheirDialogsOpenOnTheScreen) {
    openFromMain(form->CdParam, [this](QDialog& dialog) {
        expectBothInArea(dialog);
        auto& param = dynamic_cast<FmParam&>(dialog);
        const auto checkSub = [&](const std::function<void()>& open) {
            bool shown = false;
            platform.onDialog([&](QDialog& sub) {
                shown = true;
                expectInArea(sub, sub.objectName().toStdString());
                expectInArea(param, "the preferences with " + sub.objectName().toStdString());
                expectInArea(*form, "the main window with " + sub.objectName().toStdString());
                return int(QDialog::Rejected);
            });
            open();
            EXPECT_TRUE(shown);
        };
        checkSub([&] { param.CdDoub_Click(); });
        checkSub([&] { param.CdColor_Click(); });
        checkSub([&] { param.CdDefaut_Click(); });
    });
}

TEST_P(SmallScreen, ObjectPickerAndUnknownSamplesOpenOnTheScreen) {
    form->show();
    form->CdOBJ_Click();
    ASSERT_NE(form->FmObjet, nullptr);
    expectInArea(*form->FmObjet, "the object picker");
    expectInArea(*form, "the main window with the object picker");

    const std::unique_ptr<QDialog> unknown = form->Dialogs.SplInc(form->Link);
    ASSERT_NE(unknown, nullptr);
    unknown->show();
    expectBothInArea(*unknown);
}

TEST_P(SmallScreen, LanguageDialogOpensOnTheScreen) {
    const std::unique_ptr<QDialog> lang = form->Dialogs.Lang(form->Link);
    ASSERT_NE(lang, nullptr);
    lang->show();
    expectInArea(*lang, "the language dialog");
}

INSTANTIATE_TEST_SUITE_P(
    Laptops, SmallScreen,
    ::testing::Values(
        ScreenCase{"1024x768_tall", {1024, 768}, {}, true},
        ScreenCase{"1024x768_compact", {1024, 768}, {}, false},
        ScreenCase{"1366x768_tall", {1366, 768}, {}, true},
        ScreenCase{"1366x768_compact", {1366, 768}, {}, false},
        ScreenCase{"1366x768_taskbar_tall", {1366, 768}, {0, 0, 0, 40}, true},
        ScreenCase{"1366x768_taskbar_compact", {1366, 768}, {0, 0, 0, 40}, false},
        ScreenCase{"1366x768_right_of_primary_tall", {1366, 768}, {}, true, QPoint(1920, 0)},
        ScreenCase{"1366x768_taskbar_right_of_primary_compact",
                   {1366, 768},
                   {0, 0, 0, 40},
                   false,
                   QPoint(1920, 312)},
        ScreenCase{"1024x768_left_of_primary_tall", {1024, 768}, {}, true, QPoint(-1024, 0)},
        ScreenCase{"1024x768_below_primary_compact", {1024, 768}, {}, false, QPoint(448, 1080)}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace bruitel

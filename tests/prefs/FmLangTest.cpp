// The first-start language dialog, opened by the start-up through the program's own wiring.

#include "prefs/FmLang.h"

#include "app/FmSFX.h"
#include "app/Wiring.h"

#include "FixtureBuilder.h"
#include "TempFolder.h"
#include "qt/FakePlatform.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

// A workspace without Bruitel.par: the next start is a first start.
class FirstStartLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.ok());
        testing::FixtureOptions options;
        options.ParameterFile = testing::ParameterFileForm::None;
        options.WriteSamples = false;
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        report = std::move(built).value();
        form.emplace(platform, report.ProgramFolder);
        WireProgram(*form);
    }
    fs::path par() const { return report.ProgramFolder / "Bruitel.par"; }
    // Plays the user in the language dialog; what `act` did closes it.
    void onLanguageDialog(std::function<void(FmLang&)> act) {
        platform.onDialog([this, act](QDialog& dialog) {
            auto* lang = qobject_cast<FmLang*>(&dialog);
            EXPECT_NE(lang, nullptr);
            if (lang == nullptr)
                return int(QDialog::Rejected);
            shownAt = lang->frameGeometry().topLeft();
            size = lang->frameGeometry().size();
            act(*lang);
            EXPECT_FALSE(lang->isVisible());
            return lang->result();
        });
    }

    FakePlatform platform;
    testing::TempFolder temp;
    testing::FixtureReport report;
    std::optional<FmSFX> form;
    QPoint shownAt;
    QSize size;
};

TEST_F(FirstStartLanguage, FrenchReachesTheLevelEditorDialogInFrench) {
    onLanguageDialog([](FmLang& lang) {
        EXPECT_EQ(lang.windowTitle(), QStringLiteral("Select language"));
        EXPECT_EQ(lang.LbLang->text(), QStringLiteral("Select Language"));
        EXPECT_EQ(lang.OpLang[1]->text(), QString::fromUtf8("Français"));
        EXPECT_TRUE(lang.OpLang[0]->isChecked());
        lang.OpLang[1]->click();
        QTest::mouseClick(lang.CdOK, Qt::LeftButton);
    });
    platform.answerFileDialog(QString::fromStdString(report.LevelEditorFolderText + "ngle.exe"));
    ASSERT_TRUE(form->Form_Load());

    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("FmLang")});
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(platform.fileDialogs[0].request.title,
              QStringLiteral("Choisir l'éditeur de niveaux"));
    EXPECT_EQ(form->language(), DisplayLanguage::French);
    EXPECT_TRUE(form->OpLang[1]->isChecked());
    EXPECT_EQ(form->CdOBJ->toolTip(), QString::fromUtf8("Afficher/Cacher la sélection d'objets"));
    EXPECT_EQ(platform.language, DisplayLanguage::French);
}

TEST_F(FirstStartLanguage, EnterTakesEnglishByDefault) {
    form->setLanguage(DisplayLanguage::French); // whatever the window held before
    onLanguageDialog([](FmLang& lang) { QTest::keyClick(&lang, Qt::Key_Return); });
    platform.answerFileDialog(std::nullopt);
    platform.expectMessage(QStringLiteral("No level editor program selected\nProgram aborted"),
                           MessageAnswer::Ok);
    EXPECT_FALSE(form->Form_Load());
    EXPECT_EQ(form->language(), DisplayLanguage::English);
    EXPECT_EQ(platform.fileDialogs[0].request.title, QStringLiteral("Select Level editor"));
    // centred on the screen (to the pixel: the centring is done in twips)
    const QSize screen = platform.screenSize;
    EXPECT_NEAR(shownAt.x(), (screen.width() - size.width()) / 2, 1);
    EXPECT_NEAR(shownAt.y(), (screen.height() - size.height()) / 2, 1);
}

// The window manager's title bar has room for the whole title "Select language", in a bold
// font, beside the frame's buttons.
TEST_F(FirstStartLanguage, WideEnoughForItsWholeTitle) {
    int width = 0;
    int titleWidth = 0;
    onLanguageDialog([&](FmLang& lang) {
        QFont bold = lang.font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(lang.windowTitle());
        width = lang.width();
        lang.CdQuit->click();
    });
    EXPECT_FALSE(form->Form_Load());
    // a window icon and three buttons of a title bar (as openbox draws it), and its margins
    EXPECT_GE(width, titleWidth + 4 * 22 + 20);
}

TEST_F(FirstStartLanguage, QuitAndEscEndTheProgramAndWriteNothing) {
    const std::function<void(FmLang&)> quits[] = {
        [](FmLang& lang) { QTest::mouseClick(lang.CdQuit, Qt::LeftButton); },
        [](FmLang& lang) { QTest::keyClick(&lang, Qt::Key_Escape); },
    };
    for (const auto& quit : quits) {
        onLanguageDialog(quit);
        EXPECT_FALSE(form->Form_Load());
        EXPECT_TRUE(platform.fileDialogs.empty());
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_FALSE(fs::exists(par()));
        EXPECT_EQ(form->LiSFX->count(), 0);
    }
    // the next start is a first start again
    EXPECT_EQ(platform.dialogsShown.size(), 2u);
}

} // namespace
} // namespace bruitel

// The object picker, opened by the main window's CdOBJ through the program's own wiring, on a
// generated workspace with an object table written for the cases.

#include "wads/FmObjet.h"
#include "widgets/ControlColors.h"

#include "../app/LetterWindowFixture.h"
#include "TableText.h"
#include "app/Wiring.h"
#include "soundtable/FileSystem.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <fstream>

namespace bruitel {
namespace {

using lettertest::LetterWindow;
using testing::ObjectLine;

const std::vector<std::string> ObjectTable = {
    "** objects of the picker's tests",
    ObjectLine("Before any type", " 1", {"040"}),
    "* Traps / Pi\xe8ges", // the files are single-byte text
    ObjectLine("Spike trap", " 2", {"001", "002"}),
    ObjectLine("Silent box", " 0", {}),
    ObjectLine("Short row", " 4", {"003", "004"}),
    ObjectLine("Zero sound", " 1", {"000"}),
    ObjectLine("Far sound", " 2", {"999", "005"}),
    ObjectLine("Blank ID", " 2", {"   ", "006"}),
    ObjectLine("", " 1", {"007"}),
    ObjectLine("After the blank", " 1", {"008"}),
    "* Lara / Lara",
    ObjectLine("LARA", " 2", {"010", "011"}),
    "* Empty type / Type vide",
    "* Doors / Portes",
    ObjectLine("Door", " 1", {"020"}),
    "* Traps / Pi\xe8ges", // the files are single-byte text
    ObjectLine("Second trap type", " 1", {"030"}),
};

class ObjectPicker : public LetterWindow {
protected:
    void SetUp() override {
        load({}, [this] {
            std::ofstream out(report.ProgramFolder / ObjectTableFileName, std::ios::binary);
            out << JoinLinesCrLf(ObjectTable);
        });
        WireProgram(*form);
        useTable(plainTable());
        form->CdOBJ_Click();
        picker = qobject_cast<FmObjet*>(form->FmObjet);
        ASSERT_NE(picker, nullptr);
    }

    QStringList items(const QListWidget* list) const {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    QStringList types() const {
        QStringList texts;
        for (int i = 0; i < picker->CbType->count(); ++i)
            texts << picker->CbType->itemText(i);
        return texts;
    }
    // Chooses the type and the object as the user would.
    void choose(int type, int object) {
        picker->setTypeIndex(type);
        picker->setObjectIndex(object);
    }
    bool playEnabled() const {
        EXPECT_EQ(picker->CdPlay->isEnabled(), picker->CdStop->isEnabled());
        return picker->CdPlay->isEnabled();
    }

    FmObjet* picker = nullptr;
};

TEST_F(ObjectPicker, OpensThroughTheObjectCommandWithTheFirstTypeShown) {
    EXPECT_TRUE(form->ObjectWindowShown);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(types(), (QStringList{"Traps", "Lara", "Empty type", "Doors", "Traps"}));
    EXPECT_EQ(picker->CurrentType, 1);
    // the list ends at the object without a name; objects before any type are never listed
    EXPECT_EQ(items(picker->LiOBJ), (QStringList{"Spike trap", "Silent box", "Short row",
                                                 "Zero sound", "Far sound", "Blank ID"}));
    EXPECT_TRUE(picker->LiSID->count() == 0);
    EXPECT_FALSE(picker->CdOK->isEnabled());
    EXPECT_FALSE(playEnabled());
    EXPECT_TRUE(picker->CdEfface->isEnabled());
    EXPECT_EQ(picker->Label4->text(), QStringLiteral("ID"));
    EXPECT_EQ(picker->Label3->text(), QStringLiteral("Object Selection"));
    EXPECT_EQ(ToColorValue(BackColor(picker->LiOBJ)), form->Colors[3].Back);
}

// A modeless tool window of the main window: the window system keeps it above its owner.
TEST_F(ObjectPicker, IsAModelessToolWindowOfTheMainWindow) {
    EXPECT_EQ(picker->parentWidget(), &*form);
    EXPECT_TRUE(picker->isWindow());
    EXPECT_EQ(picker->windowType(), Qt::Tool);
    EXPECT_TRUE(picker->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(picker->isModal());
    EXPECT_EQ(picker->windowModality(), Qt::NonModal);
    // The main window stays usable while the picker is shown.
    form->show();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(ObjectPicker, ChoosingAnObjectListsItsSoundsAndShowsTheFirst) {
    choose(0, 0);
    EXPECT_EQ(items(picker->LiSID), (QStringList{"1", "2"}));
    EXPECT_EQ(picker->LiSID->currentRow(), 0);
    EXPECT_EQ(form->soundIndex(), 1);
    EXPECT_TRUE(picker->CdOK->isEnabled());
    EXPECT_TRUE(playEnabled());

    picker->setSoundIdIndex(1);
    EXPECT_EQ(form->soundIndex(), 2);

    // another type: its objects, nothing chosen, the buttons off again
    picker->setTypeIndex(3);
    EXPECT_EQ(picker->CurrentType, 4);
    EXPECT_EQ(items(picker->LiOBJ), QStringList{"Door"});
    EXPECT_EQ(picker->LiSID->count(), 0);
    EXPECT_FALSE(picker->CdOK->isEnabled());
    EXPECT_FALSE(playEnabled());
}

TEST_F(ObjectPicker, ClicksAndKeysOnTheListsChooseAsTheHandlersDo) {
    const auto click = [](QListWidget* list, int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    click(picker->LiOBJ, 0);
    EXPECT_EQ(items(picker->LiSID), (QStringList{"1", "2"}));
    EXPECT_EQ(form->soundIndex(), 1);
    click(picker->LiSID, 1);
    EXPECT_EQ(form->soundIndex(), 2);
    // the entry already chosen, clicked again, shows its sound again
    form->setSoundIndex(50);
    click(picker->LiSID, 1);
    EXPECT_EQ(form->soundIndex(), 2);
    QTest::keyClick(picker->LiSID, Qt::Key_Up);
    EXPECT_EQ(form->soundIndex(), 1);
    QTest::mouseDClick(picker->LiOBJ->viewport(), Qt::LeftButton, {},
                       picker->LiOBJ->visualItemRect(picker->LiOBJ->item(0)).center());
    EXPECT_EQ(form->TxObjet->text(), QStringLiteral("Spike trap"));
}

struct SoundIdCase {
    const char* what;
    int object;
    QStringList ids;
    int shownSound; // the main window's sound after choosing the object
    bool play;
};

TEST_F(ObjectPicker, SoundIdsOfOddRows) {
    const SoundIdCase cases[] = {
        {"count 0", 1, {}, 40, false},
        // count above the IDs written: only the written ones, not sound 0
        {"short row", 2, {"3", "4"}, 3, true},
        {"ID 000 is the sound 0", 3, {"0"}, 0, true},
        // 999 names no loaded line: listed, never shown
        {"ID outside the table", 4, {"999", "5"}, 40, false},
        // a blank field is no sound
        {"blank ID field", 5, {"6"}, 6, true},
    };
    for (const SoundIdCase& c : cases) {
        form->setSoundIndex(40);
        choose(0, c.object);
        EXPECT_EQ(items(picker->LiSID), c.ids) << c.what;
        EXPECT_EQ(form->soundIndex(), c.shownSound) << c.what;
        EXPECT_EQ(playEnabled(), c.play) << c.what;
        EXPECT_TRUE(picker->CdOK->isEnabled()) << c.what;
    }
}

TEST_F(ObjectPicker, ObjectWithoutSoundsIsSelectedWithAnEmptyList) {
    form->LiOK = {"1", "2"};
    choose(0, 1);
    picker->CdOK_Click();
    EXPECT_EQ(form->TxObjet->text(), QStringLiteral("Silent box"));
    EXPECT_TRUE(form->LiOK.empty());
}

TEST_F(ObjectPicker, TypeWithoutObjectsListsNothing) {
    picker->setTypeIndex(2);
    EXPECT_EQ(picker->LiOBJ->count(), 0);
    EXPECT_FALSE(picker->CdOK->isEnabled());
    EXPECT_FALSE(playEnabled());
    picker->CdOK_Click(); // nothing chosen: no object selected
    EXPECT_TRUE(form->TxObjet->text().isEmpty());
}

TEST_F(ObjectPicker, LaraObjectsArePlayedButNeverSelected) {
    choose(1, 0);
    EXPECT_EQ(items(picker->LiSID), (QStringList{"10", "11"}));
    EXPECT_EQ(form->soundIndex(), 10);
    EXPECT_TRUE(playEnabled());
    EXPECT_FALSE(picker->CdOK->isEnabled());
    picker->LiOBJ_DblClick();
    EXPECT_TRUE(form->TxObjet->text().isEmpty());
    EXPECT_TRUE(form->LiOK.empty());
}

TEST_F(ObjectPicker, TwoTypesWithOneNameShowTheFirst) {
    picker->setTypeIndex(4);
    EXPECT_EQ(picker->CurrentType, 1);
    EXPECT_EQ(picker->LiOBJ->item(0)->text(), QStringLiteral("Spike trap"));
}

TEST_F(ObjectPicker, SelectionStaysAcrossTypesObjectsAndHiding) {
    choose(0, 0);
    picker->LiOBJ_DblClick();
    EXPECT_EQ(form->TxObjet->text(), QStringLiteral("Spike trap"));
    EXPECT_EQ(form->LiOK, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ToColorValue(BackColor(form->TxObjet)), 0x8000u);

    choose(3, 0);
    form->CdOBJ_Click(); // hidden
    EXPECT_FALSE(form->ObjectWindowShown);
    EXPECT_TRUE(picker->isHidden());
    EXPECT_EQ(form->TxObjet->text(), QStringLiteral("Spike trap"));
    EXPECT_EQ(form->LiOK, (std::vector<std::string>{"1", "2"}));

    form->CdOBJ_Click(); // the same picker comes back with its lists and choices
    EXPECT_EQ(qobject_cast<FmObjet*>(form->FmObjet), picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->CbType->currentIndex(), 3);
    EXPECT_EQ(picker->LiOBJ->currentRow(), 0);
    EXPECT_EQ(items(picker->LiSID), QStringList{"20"});

    // Erasing the name ends the selection; the list stays for the main window to ignore.
    picker->CdEfface_Click();
    EXPECT_TRUE(form->TxObjet->text().isEmpty());
    EXPECT_EQ(form->LiOK, (std::vector<std::string>{"1", "2"}));
}

TEST_F(ObjectPicker, MainWindowTagsAndUntagsTheObjectsSounds) {
    choose(0, 4); // Far sound: 999 and 5
    picker->CdOK_Click();
    choose(0, 5); // Blank ID: 6 (not 0)
    EXPECT_EQ(form->TxObjet->text(), QStringLiteral("Far sound"));
    picker->CdOK_Click();
    EXPECT_EQ(form->LiOK, std::vector<std::string>{"6"});

    form->CdAddWAD_Click();
    EXPECT_NE(line(6).find("#ca"), std::string::npos) << line(6);
    EXPECT_EQ(line(0).find("#ca"), std::string::npos) << line(0);
    EXPECT_TRUE(marked(6));
    EXPECT_EQ(form->soundIndex(), 6);

    choose(0, 4);
    picker->CdOK_Click();
    form->CdAddWAD_Click(); // 999 is no line: only 5 is tagged
    EXPECT_NE(line(5).find("#ca"), std::string::npos) << line(5);
    EXPECT_EQ(form->Model.LiText.size(), 370u);
    EXPECT_EQ(form->soundIndex(), 5);

    form->CdDel_Click();
    EXPECT_EQ(line(5).find("#ca"), std::string::npos) << line(5);
    EXPECT_NE(line(6).find("#ca"), std::string::npos) << line(6);
    EXPECT_TRUE(form->Model.ModificationsPending);
}

TEST_F(ObjectPicker, PlayAndStopUseTheMainWindowsCurrentSample) {
    choose(0, 0);
    const std::string sample = form->CurrentSample;
    ASSERT_EQ(sample, "s1");
    std::ofstream(report.SamplesFolder / (sample + ".wav")).put('x');
    picker->CdPlay_Click();
    ASSERT_EQ(platform.playedSamples.size(), 1u);
    EXPECT_TRUE(platform.playedSamples[0].endsWith(QStringLiteral("/s1.wav")));
    picker->CdStop_Click();
    EXPECT_EQ(platform.stopSampleCount, 1);
}

// Play takes the name in the main window's sample box; only a box holding the current sample
// cut to its 8 characters stands for that whole sample.
TEST_F(ObjectPicker, PlayTakesTheNameInTheMainWindowsSampleBox) {
    struct Case {
        const char* line;  // the line of sound 1, whose first sample becomes current
        const char* typed; // typed into the box afterwards; nullptr: left as shown
        const char* played;
    };
    const Case cases[] = {
        {"ONE:\ts1 s2\tVOL10\t", nullptr, "s1"},
        {"ONE:\ts1 s2\tVOL10\t", "s2", "s2"},                  // typed or picked: that one plays
        {"ONE:\tlongname1 s2\tVOL10\t", nullptr, "longname1"}, // shown cut: the whole name
        {"ONE:\tlongname1 s2\tVOL10\t", "longnamx", "longnamx"},
        {"ONE:\tlongname1 s2\tVOL10\t", "longn", "longn"},
    };
    for (const char* name : {"s1", "s2", "longname1", "longname", "longnamx", "longn"})
        std::ofstream(report.SamplesFolder / (std::string(name) + ".wav")).put('x');
    for (const Case& c : cases) {
        setLine(1, c.line);
        choose(0, 0); // Spike trap: sound 1 shown, its first sample current
        ASSERT_EQ(form->soundIndex(), 1);
        if (c.typed != nullptr)
            form->TxSamp->setText(QString::fromLatin1(c.typed));
        platform.playedSamples.clear();
        picker->CdPlay_Click();
        ASSERT_EQ(platform.playedSamples.size(), 1u) << c.line << " / " << (c.typed ? c.typed : "");
        EXPECT_TRUE(platform.playedSamples[0].endsWith(QStringLiteral("/%1.wav").arg(c.played)))
            << platform.playedSamples[0].toStdString();
    }
    EXPECT_TRUE(platform.messages.empty());

    // An empty box plays nothing.
    form->TxSamp->clear();
    platform.playedSamples.clear();
    picker->CdPlay_Click();
    EXPECT_TRUE(platform.playedSamples.empty());
}

TEST_F(ObjectPicker, LanguageSwitchRecaptionsThePickerButNotItsTypes) {
    picker->move(0, 0); // dragged away
    form->setLanguage(DisplayLanguage::French);
    EXPECT_TRUE(form->ObjectWindowShown);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->Label3->text(), QString::fromUtf8("Sélection d'objet"));
    EXPECT_EQ(picker->Label1->text(), QStringLiteral("Type d'Objet"));
    EXPECT_EQ(picker->Label2->text(), QStringLiteral("Noms objets"));
    EXPECT_EQ(picker->CdOK->toolTip(), QString::fromUtf8("Sélectionner l'objet"));
    EXPECT_EQ(picker->CdPlay->toolTip(), QStringLiteral("Jouer le sample"));
    EXPECT_EQ(picker->CdStop->toolTip(), QStringLiteral("Stopper le sample"));
    EXPECT_EQ(picker->CdEfface->toolTip(), QString::fromUtf8("Effacer le nom d'objet"));
    EXPECT_EQ(picker->Label4->text(), QStringLiteral("ID"));
    // the type names stay in the language of the load
    EXPECT_EQ(picker->CbType->itemText(0), QStringLiteral("Traps"));
    EXPECT_NE(picker->pos(), QPoint(0, 0)); // docked again

    // Loaded again (after a reload of the main window), it reads the French names.
    ASSERT_TRUE(form->ReloadMainForm());
    EXPECT_EQ(form->FmObjet, nullptr);
    EXPECT_FALSE(form->ObjectWindowShown);
    form->CdOBJ_Click();
    picker = qobject_cast<FmObjet*>(form->FmObjet);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->CbType->itemText(0), QString::fromUtf8("Pièges"));
    EXPECT_EQ(picker->CbType->itemText(2), QStringLiteral("Type vide"));
}

TEST_F(ObjectPicker, DocksBesideTheObjectButtonAtEveryActivation) {
    platform.screenSize = QSize(4000, 3000);
    form->show();
    form->move(100, 50);
    picker->Form_Activate();
    const QPoint button = form->CdOBJ->mapTo(&*form, QPoint(form->CdOBJ->width(), 0));
    const QPoint expected = form->pos() + button + QPoint(12, 32);
    EXPECT_EQ(picker->pos(), expected);

    // dragged away by its title, it comes back at the next activation
    QTest::mousePress(picker->Image1, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(picker->Image1, QPoint(205, 105));
    QTest::mouseRelease(picker->Image1, Qt::LeftButton, {}, QPoint(205, 105));
    EXPECT_NE(picker->pos(), expected);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(picker, &activate);
    EXPECT_EQ(picker->pos(), expected);
}

TEST_F(ObjectPicker, MinimizingHidesItAndRestoringShowsItAgainDocked) {
    form->show();
    choose(0, 0);
    form->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(picker->isHidden());
    EXPECT_TRUE(form->ObjectWindowShown);
    picker->move(0, 0);
    form->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_NE(picker->pos(), QPoint(0, 0));
    EXPECT_EQ(items(picker->LiSID), (QStringList{"1", "2"}));
}

TEST_F(ObjectPicker, ClosingPanelsHidesThePickerAndEndsTheSelection) {
    choose(0, 0);
    picker->CdOK_Click();
    if (!form->CurrentDisplay.EditFunctions)
        form->ImFctE_Click(0);
    if (!form->CurrentDisplay.LettersObjects)
        form->ImLetO_Click(0);
    form->ImLetO_Click(0);
    EXPECT_TRUE(picker->isHidden());
    EXPECT_FALSE(form->ObjectWindowShown);
    EXPECT_TRUE(form->TxObjet->text().isEmpty());
    // still loaded: the next showing keeps its lists
    form->CdOBJ_Click();
    EXPECT_EQ(qobject_cast<FmObjet*>(form->FmObjet), picker);
    EXPECT_EQ(items(picker->LiSID), (QStringList{"1", "2"}));
}

TEST_F(ObjectPicker, EscAndTheWindowSystemsCloseOnlyHideIt) {
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_TRUE(picker->isVisible());
    picker->close();
    EXPECT_TRUE(picker->isHidden());
    EXPECT_FALSE(form->ObjectWindowShown);
    EXPECT_EQ(qobject_cast<FmObjet*>(form->FmObjet), picker);
}

TEST(ObjectPickerFiles, MissingObjectTableOpensEmpty) {
    FakePlatform platform;
    FmSFX form(platform, "/nonexistent/program");
    WireProgram(form);
    form.CdOBJ_Click();
    auto* picker = qobject_cast<FmObjet*>(form.FmObjet);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->CbType->count(), 0);
    EXPECT_EQ(picker->CurrentType, 0);
    EXPECT_EQ(picker->LiOBJ->count(), 0);
    EXPECT_TRUE(platform.messages.empty());
    form.UnloadObjectPicker();
}

} // namespace
} // namespace bruitel

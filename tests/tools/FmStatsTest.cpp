// The statistics dialog over the level script, and the hidden command that opens it.

#include "../app/EditWindowFixture.h"

#include "app/Wiring.h"
#include "tools/FmStats.h"

#include <QLineEdit>
#include <QPushButton>

namespace bruitel::edittest {
namespace {

class StatsDialog : public EditWindow {
protected:
    void SetUp() override {
        loadWithoutSamples();
        // Each test writes its own content to this file before the dialog's Stats command runs.
        // The dialog reads the file anew at each click, so a test can rewrite it between two
        // clicks.
        script = form->AppFolders.ScriptFolder() / "script.txt";
    }
    // The text of the four boxes of a column.
    QStringList column(const FmStats& stats, std::size_t index) const {
        // The boxes are returned in the order TG, GT, OG, TR. In the expectations below, TR is the
        // sum of the other three, for example 2 + 1 + 0 = 3 in the first column.
        return {stats.TxTG[index]->text(), stats.TxGT[index]->text(), stats.TxOG[index]->text(),
                stats.TxTR[index]->text()};
    }

    fs::path script;
};

TEST_F(StatsDialog, CountsTheTwoLevelsAndTheirTotal) {
    // The comment line starting with ";" is counted nowhere. The TriggerGroup line before the
    // first [Level] is counted in the first column, which gives TG 2. Keys match in any letter
    // case. Per the expected totals, the lines after the third [Level] reach no column.
    WriteBytes(script, "; TriggerGroup=9 $2000\r\n"
                       "TriggerGroup=1\r\n"
                       "[Level]\r\n"
                       "TRIGGERGROUP=2,$2000,$2000\r\n"
                       "GlobalTrigger=1,$9000\r\n"
                       "[Level]\r\n"
                       "Organizer=1,$5000\r\n"
                       "[Level]\r\n"
                       "Organizer=2\r\n"
                       "organizer=3,$8000"); // the last line has no line end
    FmStats stats(form->Link);
    EXPECT_EQ(stats.windowTitle(), QStringLiteral("Statistiques Projet"));
    // The counts appear only after the first click; until then every box is empty.
    EXPECT_EQ(column(stats, 2), (QStringList{"", "", "", ""}));
    stats.CdStats_Click();
    EXPECT_EQ(column(stats, 0), (QStringList{"2", "1", "0", "3"}));
    EXPECT_EQ(column(stats, 1), (QStringList{"0", "0", "1", "1"}));
    EXPECT_EQ(column(stats, 2), (QStringList{"2", "1", "1", "4"}));
    // A second click recounts from the file rather than adding to the shown counts, so the totals
    // stay 2, 1, 1, 4 and do not double.
    stats.CdStats_Click(); // the same counts again
    EXPECT_EQ(column(stats, 2), (QStringList{"2", "1", "1", "4"}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StatsDialog, OneLevelOrNoneLeavesTheirColumnsEmpty) {
    WriteBytes(script, "[level]\r\nTriggerGroup=1\r\n");
    FmStats stats(form->Link);
    stats.CdStats_Click();
    EXPECT_EQ(column(stats, 0), (QStringList{"1", "0", "0", "0"}));
    // With a single level, the second level's column stays empty while the total column is filled.
    EXPECT_EQ(column(stats, 1), (QStringList{"", "", "", ""}));
    EXPECT_EQ(column(stats, 2), (QStringList{"1", "0", "0", "0"}));

    // With no level at all, even the first column stays empty, but the total column shows zeros.
    WriteBytes(script, "");
    stats.CdStats_Click();
    EXPECT_EQ(column(stats, 0), (QStringList{"", "", "", ""}));
    EXPECT_EQ(column(stats, 2), (QStringList{"0", "0", "0", "0"}));
}

TEST_F(StatsDialog, AMissingScriptIsSaid) {
    // Without the file, the click shows a message titled like the dialog and leaves the boxes
    // empty.
    fs::remove(script);
    FmStats stats(form->Link);
    platform.expectMessage(QStringLiteral("The level script [script.txt] cannot be read\nin ") +
                               MessageFolder(form->AppFolders.ScriptFolder()),
                           MessageAnswer::Ok);
    stats.CdStats_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Statistiques Projet"));
    EXPECT_EQ(column(stats, 2), (QStringList{"", "", "", ""}));
}

TEST_F(StatsDialog, TheHiddenCommandOpensItWithoutDimming) {
    // CdStats is hidden on the main window, but its handler still opens the dialog. The callback
    // runs while the dialog is up: it checks that the main window's Stop button stays enabled,
    // runs the count, closes with CdAnnul and gives back the dialog's result.
    WireProgram(*form);
    EXPECT_TRUE(form->CdStats->isHidden());
    platform.onDialog([this](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("FmStats"));
        EXPECT_TRUE(form->CdStop->isEnabled());
        auto& stats = dynamic_cast<FmStats&>(dialog);
        stats.CdStats->click();
        EXPECT_FALSE(stats.TxTG[2]->text().isEmpty());
        stats.CdAnnul->click();
        EXPECT_FALSE(stats.isVisible());
        return stats.result();
    });
    form->CdStats_Click();
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{"FmStats"}));
}

} // namespace
} // namespace bruitel::edittest

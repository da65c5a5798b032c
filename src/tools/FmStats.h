#pragma once

#include "soundtable/ScriptStats.h"

#include <QDialog>

#include <array>
#include <filesystem>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bruitel {

class MainWindowLink;

// The script statistics: the trigger groups, global triggers, organizers and trigger values of
// the first two levels of the level editor's "script.txt", and their total. Its texts are in
// French only. An ordinary window with a title bar and a close box; it changes nothing.
class FmStats : public QDialog {
    Q_OBJECT

public:
    explicit FmStats(MainWindowLink& main, QWidget* parent = nullptr);

    // Centres the window and empties the twelve count boxes.
    void Form_Load();
    // "Voir les statistiques": counts the script anew and fills the boxes. A script that
    // cannot be found or read is said (in the user's language) and leaves the boxes empty.
    void CdStats_Click();
    void CdAnnul_Click();

    // ---- controls: index 0 level 1, 1 level 2, 2 total ----
    std::array<QLineEdit*, 3> TxTG{}; // trigger groups
    std::array<QLineEdit*, 3> TxGT{}; // global triggers
    std::array<QLineEdit*, 3> TxOG{}; // organizers
    std::array<QLineEdit*, 3> TxTR{}; // trigger values
    std::array<QLabel*, 5> Labels{};  // Label1 to Label5
    QPushButton* CdStats = nullptr;
    QPushButton* CdAnnul = nullptr;

    std::filesystem::path ScriptFolder;

private:
    void showCounts(const ScriptStatistics& statistics);

    MainWindowLink& m_main;
};

} // namespace bruitel

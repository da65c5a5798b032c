/*
 * Builds a fixed-size statistics dialog in French: five labels, a four-by-three grid of read-only
 * count boxes and two buttons. Form_Load then centres it and empties the boxes. CdStats reads the
 * script from ScriptFolder, CountScriptLevels counts its lines, and showCounts fills one column
 * per level plus a total column.
 */
#include "tools/FmStats.h"

#include "platform/Platform.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "widgets/ControlColors.h"
#include "widgets/FolderText.h"
#include "widgets/Language.h"
#include "widgets/MainWindowLink.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

// Fixed dialog size; the buttons sit 50 pixels above the bottom edge, at y 180.
constexpr int StatsWidth = 560;
constexpr int StatsHeight = 230;
constexpr ColorValue BoxBack = 0x404000;
constexpr ColorValue BoxText = 0x80C0FF;

} // namespace

FmStats::FmStats(MainWindowLink& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("FmStats"));
    setWindowTitle(QStringLiteral("Statistiques Projet"));
    setFixedSize(StatsWidth, StatsHeight);

    // Indices 0 to 3 head the four count rows; index 4 is the column header line, placed above
    // them at y 10.
    const char* headings[5] = {
        "Nombre de Trigger Groups :", "Nombre de Global Triggers :", "Nombre d'Organizer :",
        "Nombre de Triggers au total :", "     Niveau 1            Niveau 2              Total"};
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        Labels[i] = new QLabel(QString::fromUtf8(headings[i]), this);
        Labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
    Labels[4]->setGeometry(200, 10, 350, 20);

    const std::array<std::pair<std::array<QLineEdit*, 3>*, const char*>, 4> rows = {
        {{&TxTG, "TxTG"}, {&TxGT, "TxGT"}, {&TxOG, "TxOG"}, {&TxTR, "TxTR"}}};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Rows are 32 pixels apart from y 36, so row 3 sits at y 132; the columns start at x 200,
        // 315 and 430, each 100 wide.
        const int top = 36 + static_cast<int>(row) * 32;
        Labels[row]->setGeometry(10, top, 190, 24);
        for (std::size_t column = 0; column < 3; ++column) {
            auto* box = new QLineEdit(this);
            // The three boxes of a row share one object name, which tells the row but not the
            // column.
            box->setObjectName(QString::fromLatin1(rows[row].second));
            box->setReadOnly(true);
            box->setAlignment(Qt::AlignCenter);
            box->setGeometry(200 + static_cast<int>(column) * 115, top, 100, 24);
            SetColors(box, ToQColor(BoxBack), ToQColor(BoxText));
            (*rows[row].first)[column] = box;
        }
    }

    CdStats = new QPushButton(QStringLiteral("Voir les statistiques"), this);
    CdStats->setObjectName(QStringLiteral("CdStats"));
    CdStats->setGeometry(200, StatsHeight - 50, 200, 32);
    // CdStats is the default button, so Enter shows the statistics; CdAnnul never becomes default
    // when it takes the focus.
    CdStats->setDefault(true);
    CdAnnul = new QPushButton(QStringLiteral("Annuler"), this);
    CdAnnul->setObjectName(QStringLiteral("CdAnnul"));
    CdAnnul->setGeometry(430, StatsHeight - 50, 100, 32);
    CdAnnul->setAutoDefault(false);
    connect(CdStats, &QPushButton::clicked, this, [this] { CdStats_Click(); });
    // Esc and the close box reject the dialog, which closes it like Annuler.
    connect(CdAnnul, &QPushButton::clicked, this, [this] { CdAnnul_Click(); });

    Form_Load();
}

void FmStats::Form_Load() {
    // The folder is taken anew at each load, and CdStats_Click reads from the folder of the latest
    // load.
    ScriptFolder = m_main.folders().ScriptFolder();
    m_main.centreOnScreen(*this);
    for (std::array<QLineEdit*, 3>* row : {&TxTG, &TxGT, &TxOG, &TxTR}) {
        for (QLineEdit* box : *row)
            box->clear();
    }
}

void FmStats::CdStats_Click() {
    const DisplayLanguage language = m_main.language();
    // A missing file and a failed read both leave bytes empty and lead to the same message.
    const std::optional<fs::path> file = FindExisting(ScriptFolder, ScriptFileName);
    std::optional<std::string> bytes;
    if (file) {
        Result<std::string> read = ReadWholeFile(*file);
        if (read.ok())
            bytes = std::move(read).value();
    }
    if (!bytes) {
        // Empties the boxes so counts from an earlier read do not stay beside the error; it also
        // refreshes ScriptFolder before the message names it.
        Form_Load();
        m_main.platform().ShowMessage(
            tr2(language, "The level script [script.txt] cannot be read\nin %1",
                "Le script des niveaux [script.txt] ne peut pas être lu\ndans %1")
                .arg(PathText(ScriptFolder / "")),
            QStringLiteral("Statistiques Projet"), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    showCounts(CountScriptLevels(SplitLines(*bytes)));
}

void FmStats::showCounts(const ScriptStatistics& statistics) {
    const auto number = [](int value) { return QString::number(value); };
    for (std::size_t column = 0; column < 3; ++column) {
        // Columns 0 and 1 take the optional counts of levels 1 and 2, so a level without counts
        // leaves its four boxes empty; column 2 always shows the total.
        const std::optional<ScriptCounts> counts =
            column < 2 ? statistics.Levels[column] : std::optional<ScriptCounts>(statistics.Total);
        TxTG[column]->setText(counts ? number(counts->TriggerGroups) : QString());
        TxGT[column]->setText(counts ? number(counts->GlobalTriggers) : QString());
        TxOG[column]->setText(counts ? number(counts->Organizers) : QString());
        TxTR[column]->setText(counts ? number(counts->TriggerValues) : QString());
    }
}

void FmStats::CdAnnul_Click() {
    reject();
}

} // namespace bruitel

/*
 * Loads, shows and rewrites the doubles file Bruitel.tod. Form_Load finds the file in the program
 * folder, parses it into Records and fills LiDoub with one checkable row per record, in the same
 * order. CdOK_Click reads the ticks back by row index, merges them into copies of Records with
 * WithApplyMarks and writes the file. A read or parse failure leaves Records empty and Apply
 * disabled; a merge or write failure keeps the dialog open. DoublesFileMessage builds the
 * bilingual error for both directions.
 */
#include "prefs/FmDoub.h"

#include "soundtable/FileSystem.h"
#include "soundtable/Restore.h"
#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/MainWindowLink.h"
#include "widgets/ModelMessage.h"
#include "widgets/ReadableCheckBoxes.h"
#include "widgets/Text1252.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

constexpr int DoubWidth = 640;
constexpr int DoubHeight = 500;

// The folder and the reason are appended to a sentence chosen by writing, in both languages; the
// caption names the dialog.
MessageText DoublesFileMessage(bool writing, const fs::path& file, const std::string& reason) {
    const std::string where = Utf8Of(FolderForMessage(file.parent_path()));
    return {{std::string(writing ? "The doubles file Bruitel.tod could not be written in the "
                                   "folder\n"
                                 : "The doubles file Bruitel.tod could not be read in the "
                                   "folder\n") +
                 where + "\n" + reason,
             std::string(writing ? "Le fichier des doublons Bruitel.tod n'a pas pu être écrit "
                                   "dans le dossier\n"
                                 : "Le fichier des doublons Bruitel.tod n'a pas pu être lu dans "
                                   "le dossier\n") +
                 where + "\n" + reason},
            {"Manage doubles", "Gérer les doublons"},
            MessageIconKind::Critical,
            MessageButtonsKind::Ok};
}

} // namespace

FmDoub::FmDoub(MainWindowLink& main, FmParam& param, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_main(main), m_param(param) {
    setObjectName(QStringLiteral("FmDoub"));
    setFixedSize(DoubWidth, DoubHeight);
    Title = MakeTitleStrip(*this, DoubWidth);
    Label11 = new QLabel(this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setFont(FixedFont());
    Label11->setGeometry(8, 32, DoubWidth - 16, 20);
    LiDoub = new QListWidget(this);
    LiDoub->setObjectName(QStringLiteral("LiDoub"));
    LiDoub->setFont(FixedFont());
    UseReadableCheckBoxes(*LiDoub);
    // The list fills the space between the heading and the bottom text: 500 - 54 - 96 = 350 pixels
    // high.
    LiDoub->setGeometry(8, 54, DoubWidth - 16, DoubHeight - 54 - 96);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(8, DoubHeight - 90, DoubWidth - 140, 40);
    CdOK = MakePictureButton(this, "CdOK", CommandGlyph::Apply);
    CdOK->setGeometry(DoubWidth - 116, DoubHeight - 52, 48, 40);
    CdClose = MakePictureButton(this, "CdClose", CommandGlyph::Close);
    CdClose->setGeometry(DoubWidth - 60, DoubHeight - 52, 48, 40);
    // Close is the default, so Enter leaves without writing.
    CdClose->setDefault(true);
    connect(CdOK, &QPushButton::clicked, this, [this] { CdOK_Click(); });
    connect(CdClose, &QPushButton::clicked, this, [this] { CdClose_Click(); });
    Form_Load();
}

void FmDoub::Form_Load() {
    m_main.placeBesideButton(*this, {&m_param}, *m_param.CdDoub, 0, 4);
    Title.Drag->mouseUp();
    const DisplayLanguage l = m_param.language();
    Title.Label3->setText(tr2(l, "Manage doubles", "Gérer les doublons"));
    Label11->setText(tr2(l, "  ID          Sound name                        Samples",
                         "  ID          Nom du son                        Samples"));
    Label1->setText(tr2(l, "Unselected sounds will never be applied when loading SAM",
                        "Les sons non cochés ne seront jamais appliqués lors du chargement du "
                        "fichier SAM"));
    CdClose->setToolTip(tr2(l, "Close", "Fermer"));
    CdOK->setToolTip(tr2(l, "Apply Modifications", "Appliquer les Modifications"));

    const fs::path& program = m_param.ProgramFolder;
    // A file found by FindExisting is used as found; otherwise the plain name in the program
    // folder is kept, and that path is what any error message names.
    const std::optional<fs::path> existing = FindExisting(program, DoublesFileName);
    DoublesFile = existing ? *existing : program / std::string(DoublesFileName);
    // Cleared first, so a failed load leaves no records from an earlier call.
    Records.clear();
    Result<std::string> content = ReadWholeFile(DoublesFile);
    // A read failure is carried into the same Result as a parse failure, so one branch reports
    // either.
    Result<std::vector<DoubleRecord>> records =
        content ? ParseDoublesFile(content.value())
                : Result<std::vector<DoubleRecord>>::failure(content.error());
    if (!records) {
        ShowModelMessage(m_main.platform(), l,
                         DoublesFileMessage(false, DoublesFile, records.error()));
        // Nothing was read, so nothing may be written over the file.
        CdOK->setEnabled(false);
    } else {
        Records = std::move(records).value();
    }
    {
        // Signals are held back while the list is rebuilt, so adding and ticking rows fires no
        // item signals.
        const QSignalBlocker block(LiDoub);
        LiDoub->clear();
        for (const DoubleRecord& record : Records) {
            auto* item = new QListWidgetItem(ToQString(DoubleRow(record)), LiDoub);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // Only the exact three-character mark "OK " ticks a row; any other mark loads
            // unticked.
            item->setCheckState(record.ApplyMark == "OK " ? Qt::Checked : Qt::Unchecked);
        }
        // No row starts current.
        LiDoub->setCurrentRow(-1);
    }
    // The list takes the fifth of the program's colour pairs.
    SetColors(LiDoub, m_main.colors()[4]);
}

void FmDoub::CdOK_Click() {
    // Built in row order, so ticked[i] belongs to Records[i]. A failed merge in WithApplyMarks is
    // reported with the write message.
    std::vector<bool> ticked;
    for (int i = 0; i < LiDoub->count(); ++i)
        ticked.push_back(LiDoub->item(i)->checkState() == Qt::Checked);
    const Result<std::vector<DoubleRecord>> marked = WithApplyMarks(Records, ticked);
    if (!marked) {
        ShowModelMessage(m_main.platform(), m_param.language(),
                         DoublesFileMessage(true, DoublesFile, marked.error()));
        return;
    }
    // Nothing changed: the file stays as it is, byte for byte.
    if (marked.value() != Records) {
        const Status written = WriteFileAtomic(DoublesFile, FormatDoublesFile(marked.value()));
        if (!written) {
            ShowModelMessage(m_main.platform(), m_param.language(),
                             DoublesFileMessage(true, DoublesFile, written.error()));
            return;
        }
    }
    // Reached only when no write was needed or the write succeeded.
    accept();
}

void FmDoub::CdClose_Click() {
    reject();
}

} // namespace bruitel

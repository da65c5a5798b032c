/*
 * Shows which lines of the sound table the current WAD uses, from either its sample list (SAM
 * view) or its object list (WAS view), and plays the sample of a row. Form_Load builds a private
 * copy of the table in LiText from the table file and the WAD's stored changes. FillWadView then
 * turns LiText and the WAD's list file into rows, keeping LiSamp parallel to the rows of LiWADs.
 * The options, setView and CdHide_Click all refill through FillWadView, while LiWADs_Click and
 * CdPlay_Click read LiSamp.
 */
#include "wads/FmViewWAD.h"

#include "platform/Platform.h"
#include "soundtable/ApplyChanges.h"
#include "soundtable/FileSystem.h"
#include "soundtable/WadFiles.h"
#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/Language.h"
#include "widgets/MainWindowLink.h"
#include "widgets/SamplePlayback.h"
#include "widgets/Text1252.h"

#include <QButtonGroup>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <optional>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

constexpr int ViewWidth = 1000;
constexpr int ViewHeight = 540;
constexpr int TitleHeight = 26;

// The content of a file found without regard to case in `folder`; empty when the name is not
// a plain file name, or the file is missing or unreadable.
std::string ReadFound(const fs::path& folder, const std::optional<std::string>& name) {
    // No name means no file to look for. FindExisting matches the name in the folder without
    // regard to case, and a failed read also gives an empty text, so callers get no rows rather
    // than an error.
    if (!name)
        return {};
    const std::optional<fs::path> file = FindExisting(folder, *name);
    if (!file)
        return {};
    Result<std::string> content = ReadWholeFile(*file);
    return content.ok() ? std::move(content).value() : std::string();
}

} // namespace

FmViewWAD::FmViewWAD(MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_main(main) {
    setObjectName(QStringLiteral("FmViewWAD"));
    setFixedSize(ViewWidth, ViewHeight);
    const QFont fixed = FixedFont();

    Image1 = MakeTitleImage(*this, ViewWidth, TitleHeight, ToQColor(0x40C0));
    Drag = new TitleDrag(*Image1);

    LbTitViewW = MakeTitleCaption(*Image1, "LbTitViewW", ViewWidth, TitleHeight);

    auto* group = new QButtonGroup(this);
    const char* optionNames[2] = {"SAM", "WAS"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(optionNames[i]), this);
        option->setObjectName(QStringLiteral("OpWAD"));
        option->setGeometry(12 + 70 * i, TitleHeight + 10, 64, 22);
        group->addButton(option, i);
        OpWAD[static_cast<std::size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this, [this, i] { OpWAD_Click(i); });
    }
    OpWAD[0]->setChecked(true);

    TxWAD = new QLineEdit(this);
    TxWAD->setObjectName(QStringLiteral("TxWAD"));
    TxWAD->setReadOnly(true);
    TxWAD->setGeometry(160, TitleHeight + 8, 200, 24);
    TxTitre = new QLineEdit(this);
    TxTitre->setObjectName(QStringLiteral("TxTitre"));
    TxTitre->setReadOnly(true);
    TxTitre->setGeometry(370, TitleHeight + 8, 360, 24);

    LbTitre = new QLabel(this);
    LbTitre->setObjectName(QStringLiteral("LbTitre"));
    LbTitre->setFont(fixed);
    LbTitre->setGeometry(12, TitleHeight + 40, ViewWidth - 24, 20);

    LiWADs = new QListWidget(this);
    LiWADs->setObjectName(QStringLiteral("LiWADs"));
    LiWADs->setFont(fixed);
    LiWADs->setSelectionMode(QAbstractItemView::SingleSelection);
    LiWADs->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With 1000 x 540 pixels, the list starts at y 88 and is 404 pixels high, ending at y 492,
    // above the button row at y 498.
    LiWADs->setGeometry(8, TitleHeight + 62, ViewWidth - 16, ViewHeight - TitleHeight - 62 - 48);
    // Every refill blocks this signal, so only the user's moves reach LiWADs_Click.
    connect(LiWADs, &QListWidget::currentRowChanged, this, [this](int) { LiWADs_Click(); });

    const int buttonsTop = ViewHeight - 42;
    CdHide = MakePictureButton(this, "CdHide", CommandGlyph::Objects);
    CdHide->setGeometry(8, buttonsTop, 40, 32);
    // CdHide matters only in the WAS view, and the play buttons only once a row with a sample is
    // chosen; FillWadView and LiWADs_Click enable them.
    CdHide->setEnabled(false);
    CdPlay = MakePictureButton(this, "CdPlay", CommandGlyph::Play);
    CdPlay->setGeometry(60, buttonsTop, 40, 32);
    CdPlay->setEnabled(false);
    CdStopS = MakePictureButton(this, "CdStopS", CommandGlyph::Stop);
    CdStopS->setGeometry(104, buttonsTop, 40, 32);
    CdStopS->setEnabled(false);
    CdStop = MakePictureButton(this, "CdStop", CommandGlyph::Close);
    CdStop->setGeometry(ViewWidth - 48, buttonsTop, 40, 32);
    connect(CdHide, &QPushButton::clicked, this, [this] { CdHide_Click(); });
    connect(CdPlay, &QPushButton::clicked, this, [this] { CdPlay_Click(); });
    connect(CdStopS, &QPushButton::clicked, this, [this] { CdStopS_Click(); });
    connect(CdStop, &QPushButton::clicked, this, [this] { CdStop_Click(); });

    Form_Load();
}

void FmViewWAD::Form_Load() {
    m_main.placeBesideButton(*this, MainButton::CdViewWAD, 4, 27);
    Drag->mouseUp(); // no drag under way

    // The main window's folders are those of Bruitel.par since its start-up.
    ViewFolders = m_main.folders();
    TxTitre->setText(m_main.titleText());

    // The copy of the table: Sounds.txt as last written, the WAD's applied lines over it.
    std::vector<std::string> soundsTxt;
    // The table file is matched without regard to case; when it is missing or unreadable,
    // soundsTxt stays empty.
    if (const std::optional<fs::path> table =
            FindExisting(ViewFolders.SoundTableFolder(), SoundTableFileName)) {
        Result<std::vector<std::string>> read = ReadLineFile(*table);
        if (read.ok())
            soundsTxt = std::move(read).value();
    }
    LiText = WadViewTable(soundsTxt, {});
    const Result<WadChangesRead> changes = ReadWadChanges(
        ViewFolders.WadChangesFolder(), FromQString(m_main.wadText()), LiText.size());
    if (changes.ok())
        PutBackWadChanges(LiText, changes->Records);

    ShowObjectsWithoutSounds = false;
    FillWadView();

    SetColors(LiWADs, m_main.colors()[1]);
}

void FmViewWAD::FillWadView() {
    const DisplayLanguage language = m_main.language();
    const bool was = OpWAD[1]->isChecked();
    {
        // Blocked so that clearing, which changes the current row, does not run LiWADs_Click.
        const QSignalBlocker block(LiWADs);
        LiWADs->clear();
    }
    LiSamp.clear();

    LbTitViewW->setText(tr2(language, "View WAD Sounds/Objects", "Voir les Sons/Objets d'un WAD"));
    LbTitre->setText(
        was ? tr2(language, "OBJECT                 Corresponding line in [sounds.txt]",
                  "OBJET                  Ligne correspondante dans [sounds.txt]")
            : tr2(language, "SAMPLE                 Corresponding line in [sounds.txt]",
                  "SAMPLE                 Ligne correspondante dans [sounds.txt]"));
    CdPlay->setToolTip(tr2(language, "Play sample", "Jouer le sample"));
    CdStopS->setToolTip(tr2(language, "Stop sample", "Stopper le sample"));
    CdStop->setToolTip(tr2(language, "Close", "Fermer"));
    CdHide->setEnabled(was);

    const std::string wad = FromQString(m_main.wadText());
    const WadListKind kind = was ? WadListKind::Was : WadListKind::Sam;
    TxWAD->setText(m_main.wadSelectorText() +
                   (was ? QStringLiteral(".WAS") : QStringLiteral(".SAM")));
    // The list file's name comes from the WAD and the view kind and is looked up in the WADs
    // folder; a missing file gives no items and so no rows.
    const std::vector<std::string> items =
        ReadWadListItems(ReadFound(ViewFolders.WadsFolder(), WadListFileName(wad, kind)));

    std::vector<WadViewRow> rows;
    if (was) {
        CdHide->setToolTip(
            ShowObjectsWithoutSounds
                ? tr2(language, "Hide objects w/o sounds", "Cacher les objets sans sons")
                : tr2(language, "Show objects w/o sounds", "Voir les objets sans sons"));
        // The object table is read anew from the program folder at each WAS fill.
        ObjectList =
            LoadObjectTable(ReadFound(ViewFolders.ProgramFolder, std::string(ObjectTableFileName)));
        rows = WasViewRows(LiText, ObjectList, items, ShowObjectsWithoutSounds);
    } else {
        rows = SamViewRows(LiText, items);
    }

    // Rows are added with signals blocked, and each row's sample goes into LiSamp at the same
    // index, so row i of LiWADs plays LiSamp[i].
    const QSignalBlocker block(LiWADs);
    for (const WadViewRow& row : rows) {
        LiWADs->addItem(ToQString(row.Text));
        LiSamp.push_back(row.Sample);
    }
}

void FmViewWAD::setView(int index) {
    // Anything but 0 or 1 does nothing and leaves the view as it is.
    if (index < 0 || index > 1)
        return;
    {
        // Both options are blocked while the chosen one is checked, so neither emits a signal for
        // the change; the view is then filled once through OpWAD_Click.
        const QSignalBlocker block0(OpWAD[0]);
        const QSignalBlocker block1(OpWAD[1]);
        OpWAD[static_cast<std::size_t>(index)]->setChecked(true);
    }
    OpWAD_Click(index);
}

void FmViewWAD::OpWAD_Click(int) {
    // The index is not needed: FillWadView reads which option is checked.
    FillWadView();
}

void FmViewWAD::CdHide_Click() {
    ShowObjectsWithoutSounds = !ShowObjectsWithoutSounds;
    std::optional<QString> remembered;
    // A row is remembered only when it can be played. Its text identifies it across the refill,
    // whose rows differ once objects without sounds are shown or hidden.
    if (CdPlay->isEnabled() && LiWADs->currentRow() >= 0)
        remembered = LiWADs->currentItem()->text();
    FillWadView();
    if (!remembered)
        return;
    // The first row with the same text is chosen again without the signal, and LiWADs_Click then
    // re-enables the play buttons for it; with no match, no row is chosen.
    for (int row = 0; row < LiWADs->count(); ++row) {
        if (LiWADs->item(row)->text() == *remembered) {
            {
                const QSignalBlocker block(LiWADs);
                LiWADs->setCurrentRow(row);
            }
            LiWADs_Click();
            return;
        }
    }
}

void FmViewWAD::LiWADs_Click() {
    const int row = LiWADs->currentRow();
    // Example: with no current row (-1), with a row past the end of LiSamp, or with a row whose
    // sample is NothingToPlay, both buttons are disabled.
    const bool playable = row >= 0 && static_cast<std::size_t>(row) < LiSamp.size() &&
                          LiSamp[static_cast<std::size_t>(row)] != NothingToPlay;
    CdPlay->setEnabled(playable);
    CdStopS->setEnabled(playable);
}

void FmViewWAD::CdPlay_Click() {
    const int row = LiWADs->currentRow();
    // The row's LiSamp entry, converted by SampleToPlay, is played from the samples folder; the
    // focus then goes back to the list either way.
    if (row >= 0 && static_cast<std::size_t>(row) < LiSamp.size())
        PlaySample(m_main.platform(), m_main.language(), ViewFolders.SamplesFolder(),
                   SampleToPlay(LiSamp[static_cast<std::size_t>(row)]));
    LiWADs->setFocus();
}

void FmViewWAD::CdStopS_Click() {
    m_main.platform().StopSample();
    LiWADs->setFocus();
}

void FmViewWAD::CdStop_Click() {
    accept();
}

} // namespace bruitel

/*
 * Builds and runs the frameless import/restore dialog. CdFile_Click picks a file and ReadFile
 * parses it into Records, fills LiLine with one ticked row per record and keeps each row's
 * SampleField in LiSamp, so a row number indexes Records and LiSamp alike. Every tick change goes
 * through ShowLineCount, which enables CdOpen and, while CkSamp is ticked, rebuilds LiIncluS from
 * the samples of the ticked, unprotected records. CdOpen_Click asks for confirmation, copies the
 * ticked samples first, then writes the ticked records into the main window's table and accepts.
 * PlayFromLines, set by whichever list last took the focus, decides what CdPlay2 plays.
 */
#include "exchange/FmImport.h"

#include "exchange/ExchangeLists.h"
#include "platform/Platform.h"
#include "soundtable/FileSystem.h"
#include "soundtable/SoundTable.h"
#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/FolderText.h"
#include "widgets/Language.h"
#include "widgets/MainWindowLink.h"
#include "widgets/ModelMessage.h"
#include "widgets/SamplePlayback.h"
#include "widgets/Text1252.h"
#include "widgets/WindowConventions.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <system_error>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

constexpr int DialogWidth = 1000;
constexpr int TitleHeight = 26;
// Heights in twips, passed through Px before use as pixels: the body and the whole window while
// collapsed; the two Expanded values below are the same sizes once ImPlus has opened the dialog.
constexpr int CompactBody = 1215;   // twips
constexpr int CompactWindow = 2025; // twips
constexpr int ExpandedBody = 9375;
constexpr int ExpandedWindow = 10170;
constexpr int WideLines = 14655;   // twips, without the samples panel
constexpr int NarrowLines = 12675; // twips, with it
constexpr int ListLeft = 12;
constexpr int ListTop = 108;
constexpr int ListHeight = 300;
// The samples list starts 8 pixels right of the narrow line list, so it only clears LiLine while
// setLineWidths(NarrowLines) is in effect, which CkSamp_Click arranges whenever the panel is
// shown.
constexpr int SamplesLeft = ListLeft + Px(NarrowLines) + 8;

// The first sample of a SampleField: the text before its first blank (none without a blank).
std::string FirstSample(const std::string& sampleField) {
    // Only the first blank counts: "kick 3 x" gives "kick", and a field with no blank gives an
    // empty name, which CdPlay2_Click then does not play.
    const std::size_t blank = sampleField.find(' ');
    return blank == std::string::npos ? std::string() : sampleField.substr(0, blank);
}

// The protected lines, which the main window refuses to edit: the import changes none of them
// and copies none of their samples.
std::function<bool(int)> ProtectedIn(const SoundTableModel& model) {
    // The lambda holds the model by reference and asks IsEmptySound at each call, so it sees the
    // table as it is when called; the function must not outlive the model.
    return [&model](int id) { return IsEmptySound(model, id); };
}

} // namespace

// Every control gets a fixed place; the mode frame, the samples panel and the CkSamp pair start
// hidden, and the list buttons start disabled until ReadFile enables them.
FmImport::FmImport(MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_main(main) {
    setObjectName(QStringLiteral("FmImport"));
    setWindowTitle(QStringLiteral("Import/Restore a backup"));
    const QFont fixed = FixedFont();

    // Image1 is the title strip; TitleDrag is attached to it, and the caption is a child of it.
    Image1 = MakeTitleImage(*this, DialogWidth, TitleHeight, ToQColor(0x40C0));
    Drag = new TitleDrag(*Image1);
    LbTitRefW = MakeTitleCaption(*Image1, "LbTitRefW", DialogWidth, TitleHeight);
    const QFont bold = LbTitRefW->font();

    Picture5 = new QFrame(this);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setGeometry(0, TitleHeight, DialogWidth, Px(CompactBody));

    Label1 = MakeNamed<QLabel>(Picture5, "Label1", QRect(ListLeft, 6, 200, 20));
    CdFile = MakePictureButton(Picture5, "CdFile", CommandGlyph::Folder);
    CdFile->setGeometry(ListLeft, 28, 44, 36);
    LbRep = MakeNamed<QLabel>(Picture5, "LbRep", QRect(64, 36, 680, 20));
    Picture6 = new QFrame(Picture5);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setGeometry(752, 30, 120, 32);
    Label5 = MakeNamed<QLabel>(Picture6, "Label5", QRect(4, 6, 112, 20));
    Label5->setFont(bold);
    Picture6->hide();
    // Three buttons share one place, and only ImPlus[0] is shown and connected; ImPlus[1] keeps
    // "+" and ImPlus[2] keeps "-" so ImPlus_Click can copy the right text into ImPlus[0].
    for (std::size_t i = 0; i < ImPlus.size(); ++i) {
        auto* toggle = new QToolButton(Picture5);
        toggle->setObjectName(QStringLiteral("ImPlus"));
        toggle->setText(i == 2 ? QStringLiteral("-") : QStringLiteral("+"));
        toggle->setGeometry(884, 32, 28, 28);
        toggle->setVisible(i == 0);
        ImPlus[i] = toggle;
    }
    connect(ImPlus[0], &QToolButton::clicked, this, [this] { ImPlus_Click(0); });
    CdStop = MakePictureButton(Picture5, "CdStop", CommandGlyph::Close);
    CdStop->setGeometry(DialogWidth - 56, 28, 44, 36);

    Label4 =
        MakeNamed<QLabel>(Picture5, "Label4", QRect(ListLeft, ListTop - 22, Px(WideLines), 20));
    Label4->setFont(fixed);
    LiLine = MakeCheckList(Picture5, "LiLine");
    // LiLine starts at the wide width; the filter reports its focus, so the play buttons act on
    // it.
    LiLine->setGeometry(ListLeft, ListTop, Px(WideLines), ListHeight);
    LiLine->installEventFilter(this);
    LbIndic = MakeNamed<QLabel>(Picture5, "LbIndic",
                                QRect(ListLeft, ListTop + ListHeight + 4, Px(WideLines), 20));

    Label7 = MakeNamed<QLabel>(Picture5, "Label7", QRect(SamplesLeft, ListTop - 22, 120, 20));
    Label7->setText(QStringLiteral("Samples"));
    LiIncluS = MakeCheckList(Picture5, "LiIncluS");
    LiIncluS->setGeometry(SamplesLeft, ListTop, DialogWidth - SamplesLeft - 12, ListHeight);
    LiIncluS->installEventFilter(this);
    LbIncluS = MakeNamed<QLabel>(
        Picture5, "LbIncluS",
        QRect(SamplesLeft, ListTop + ListHeight + 4, DialogWidth - SamplesLeft - 12, 20));
    // The samples panel stays hidden until CkSamp is ticked.
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, LiIncluS, LbIncluS})
        w->hide();

    const int buttons = ListTop + ListHeight + 30;
    CdSelect = MakePictureButton(Picture5, "CdSelect", CommandGlyph::Accept);
    CdSelect->setGeometry(ListLeft, buttons, 44, 36);
    CdEfface = MakePictureButton(Picture5, "CdEfface", CommandGlyph::EraseObject);
    CdEfface->setGeometry(ListLeft + 48, buttons, 44, 36);
    CdPlay2 = MakePictureButton(Picture5, "CdPlay2", CommandGlyph::Play);
    CdPlay2->setGeometry(ListLeft + 112, buttons, 44, 36);
    CdStopS2 = MakePictureButton(Picture5, "CdStopS2", CommandGlyph::Stop);
    CdStopS2->setGeometry(ListLeft + 160, buttons, 44, 36);
    // Select and unselect wait for a file; play and stop also need a current row, which
    // LiLine_Click checks.
    for (QPushButton* b : {CdSelect, CdEfface, CdPlay2, CdStopS2})
        b->setEnabled(false);
    Picture9 = new QFrame(Picture5);
    Picture9->setObjectName(QStringLiteral("Picture9"));
    Picture9->setGeometry(ListLeft + 230, buttons + 4, 420, 28);
    CkSamp = new QCheckBox(Picture9);
    CkSamp->setObjectName(QStringLiteral("CkSamp"));
    CkSamp->setGeometry(0, 4, 20, 20);
    Label6 = MakeNamed<QLabel>(Picture9, "Label6", QRect(24, 4, 390, 20));
    // The filter turns a release on Label6 into Label6_Click, so the caption toggles CkSamp like
    // its box.
    Label6->installEventFilter(this);
    // Shown only when ReadFile finds a samples folder beside an exchange file.
    CkSamp->hide();
    Label6->hide();

    Label3 =
        MakeNamed<QLabel>(Picture5, "Label3", QRect(ListLeft, buttons + 48, DialogWidth - 24, 40));
    Label3->setWordWrap(true);
    Label2 = MakeNamed<QLabel>(Picture5, "Label2", QRect(ListLeft, buttons + 100, 40, 20));
    Label2->setText(QStringLiteral("INFO"));
    LbInfo = MakeNamed<QLabel>(Picture5, "LbInfo", QRect(ListLeft + 48, buttons + 100, 700, 20));
    CdOpen = MakePictureButton(Picture5, "CdOpen", CommandGlyph::Import);
    CdOpen->setGeometry(DialogWidth - 56, buttons + 92, 44, 36);
    CdOpen->setEnabled(false);

    TmLine = new QTimer(this);
    TmLine->setObjectName(QStringLiteral("TmLine"));
    // A double-click starts the timer; its tick, 100 ms later, leaves the current row ticked
    // whatever the double-click's own clicks did to its box, then stops the timer.
    TmLine->setInterval(100);
    TmSamp = new QTimer(this);
    TmSamp->setObjectName(QStringLiteral("TmSamp"));
    TmSamp->setInterval(100);

    connect(CdStop, &QPushButton::clicked, this, [this] { CdStop_Click(); });
    connect(CdFile, &QPushButton::clicked, this, [this] { CdFile_Click(); });
    connect(CdOpen, &QPushButton::clicked, this, [this] { CdOpen_Click(); });
    connect(CdSelect, &QPushButton::clicked, this, [this] { CdSelect_Click(); });
    connect(CdEfface, &QPushButton::clicked, this, [this] { CdEfface_Click(); });
    connect(CdPlay2, &QPushButton::clicked, this, [this] { CdPlay2_Click(); });
    connect(CdStopS2, &QPushButton::clicked, this, [this] { CdStopS2_Click(); });
    connect(CkSamp, &QCheckBox::clicked, this, [this] { CkSamp_Click(); });
    connect(LiLine, &QListWidget::currentRowChanged, this, [this](int) { LiLine_Click(); });
    // itemChanged arrives when a row's check box changes; the row is looked up and handled like a
    // click on it, which recounts.
    connect(LiLine, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { clickLineTick(LiLine->row(item)); });
    connect(LiLine, &QListWidget::itemDoubleClicked, this, [this] { LiLine_DblClick(); });
    connect(LiIncluS, &QListWidget::currentRowChanged, this, [this](int) { LiIncluS_Click(); });
    connect(LiIncluS, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { clickSampleTick(LiIncluS->row(item)); });
    connect(LiIncluS, &QListWidget::itemDoubleClicked, this, [this] { LiIncluS_DblClick(); });
    connect(TmLine, &QTimer::timeout, this, [this] { TmLine_Timer(); });
    connect(TmSamp, &QTimer::timeout, this, [this] { TmSamp_Timer(); });

    // Form_Load sets the size, place and captions, so construction ends with the collapsed dialog.
    Form_Load();
}

bool FmImport::eventFilter(QObject* watched, QEvent* event) {
    // FocusIn on either list only records which list CdPlay2 and CdStopS2 act on and still passes
    // through; a mouse release on Label6 is consumed so it is not handled twice.
    if (event->type() == QEvent::FocusIn) {
        if (watched == LiLine)
            LiLine_GotFocus();
        else if (watched == LiIncluS)
            LiIncluS_GotFocus();
    } else if (watched == Label6 && event->type() == QEvent::MouseButtonRelease) {
        Label6_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FmImport::setCaptions() {
    // Every caption follows the main window's language when Form_Load runs.
    const DisplayLanguage l = m_main.language();
    LbTitRefW->setText(tr2(l, "Import/Restore a backup", "Importer/Restaurer une sauvegarde"));
    Label1->setText(tr2(l, "File name", "Nom du fichier"));
    // The leading blanks line the header up over the rows in the fixed font.
    Label4->setText(tr2(l, "      ID    Line", "      ID    Ligne"));
    Label3->setText(tr2(l,
                        "All selected lines above will replace lines in the current main window. "
                        "All modifications on these lines will be lost.",
                        "Toutes les lignes sélectionnées ci-dessus vont remplacer les lignes dans "
                        "la fenêtre principale. Toutes les modifications déjà effectuées sur ces "
                        "lignes seront perdues."));
    Label6->setText(
        tr2(l, "Include and Replace Samples Files", "Inclure et Remplacer les Fichiers Samples"));
    CdStop->setToolTip(tr2(l, "Close", "Fermer"));
    CdFile->setToolTip(
        tr2(l, "Choose File to Import/Restore", "Choisir le fichier à Importer/Restaurer"));
    CdSelect->setToolTip(tr2(l, "Select all lines", "Selectionner toutes les lignes"));
    CdEfface->setToolTip(tr2(l, "Unselect all lines", "Décocher toutes les lignes"));
    CdPlay2->setToolTip(tr2(l, "Play sample", "Jouer le sample"));
    CdStopS2->setToolTip(tr2(l, "Stop sample", "Stopper le sample"));
}

void FmImport::setLineWidths(int twips) {
    // The header, the list and the count label keep one width; `twips` is converted by Px.
    for (QWidget* w : std::initializer_list<QWidget*>{LiLine, Label4, LbIndic})
        w->resize(Px(twips), w->height());
}

void FmImport::Form_Load() {
    // Each load resets to the collapsed window with wide lines, whatever the dialog showed before.
    WindowExpanded = false;
    setFixedSize(DialogWidth, Px(CompactWindow));
    Picture5->resize(DialogWidth, Px(CompactBody));
    setLineWidths(WideLines);
    m_main.placeBesideButton(*this, MainButton::CdImport, 4, 27);
    setCaptions();
    Label5->clear();
    LbIndic->clear();
    CdOpen->setToolTip(QString());
    Drag->mouseUp();
    // ImportFolders takes the main window's folders at this moment; later changes there are not
    // seen until the next load.
    ImportFolders = m_main.folders();
    SetColors(LiLine, m_main.colors()[4]);
    SetColors(LiIncluS, m_main.colors()[0]);
}

void FmImport::ImPlus_Click(int) {
    // `index` is ignored. Collapsed to expanded: WindowExpanded becomes true, ImPlus[0] takes "-"
    // from ImPlus[2] and the body grows from CompactBody to ExpandedBody twips.
    WindowExpanded = !WindowExpanded;
    ImPlus[0]->setText(ImPlus[WindowExpanded ? 2 : 1]->text());
    Picture5->resize(DialogWidth, Px(WindowExpanded ? ExpandedBody : CompactBody));
    // Expanded, it reaches further down: it stays on its screen, Import and Close included.
    SetFixedSizeOnScreen(*this, {DialogWidth, Px(WindowExpanded ? ExpandedWindow : CompactWindow)},
                         m_main.platform());
}

void FmImport::CdFile_Click() {
    const DisplayLanguage l = m_main.language();
    // The backups folder is made first, so the open dialog can start in it.
    MakeFolder(ImportFolders.BackupsFolder());
    FileDialogRequest request;
    request.title = LbTitRefW->text();
    request.filter = tr2(l, "Exchange/Backup files (*.tox,*.tob)|*.tox;*.tob",
                         "Fichiers d'Echange/Backup (*.tox,*.tob)|*.tox;*.tob");
    request.initialFolder = PathText(ImportFolders.BackupsFolder());
    request.pathMustExist = true;
    const std::optional<QString> chosen = m_main.platform().OpenFile(request);
    // Cancelling or an empty name returns with the dialog unchanged.
    if (!chosen || chosen->isEmpty())
        return;
    ReadFile(PathFromText(*chosen));
}

bool FmImport::ReadFile(const fs::path& path) {
    const DisplayLanguage l = m_main.language();
    const std::string name = PathUtf8(path.filename()); // as the exchange helpers compare it
    ExchangeFileRead read;
    // A file far too large for a sound table is refused before it is read into memory.
    std::error_code sizeError;
    // When the size cannot be read the file is not refused for size; reading it then decides.
    const std::uintmax_t size = fs::file_size(path, sizeError);
    if (!sizeError && size > MaxExchangeFileBytes) {
        read.Problem = ExchangeProblem::TooLarge;
    } else {
        const Result<std::string> content = ReadWholeFile(path);
        if (!content.ok())
            read.Problem = ExchangeProblem::Unreadable;
        else
            read = ParseExchangeFile(content.value(), m_main.model().LiText.size());
    }
    // Every change to the dialog comes after this return, so a refused file leaves the mode, the
    // lists and CkSamp as they were.
    if (read.Problem != ExchangeProblem::None) {
        ShowModelMessage(m_main.platform(), l,
                         ExchangeFileRefusedMessage(Utf8Of(PathText(path)), read));
        return false;
    }

    // Unticking through setSamplesTicked runs CkSamp_Click, so the line list widens back and the
    // samples panel hides; the new file may have no samples folder.
    if (CkSamp->isChecked())
        setSamplesTicked(false);
    ImportFileName = name;
    ImportFolder = path.parent_path();
    LbRep->setText(PathText(path));
    // The mode follows the file name alone.
    RestoreMode = IsBackupFileName(name);
    Label5->setText(RestoreMode ? tr2(l, "RESTORE", "RESTAURER") : tr2(l, "IMPORT", "IMPORTER"));

    {
        // Blocked, so clearing sends no row or tick change while Records is replaced.
        const QSignalBlocker block(LiLine);
        LiLine->clear();
    }
    // IndexTexts stays in `read` and is still used below; each appended row lines up with
    // Records[i] and LiSamp[i].
    Records = std::move(read.Records);
    LiSamp.clear();
    for (std::size_t i = 0; i < Records.size(); ++i) {
        const SoundLineRecord fields = ParseSoundLine(Records[i].SavedLine);
        // The ID column shows the index as the file writes it ("007").
        AddCheckRow(*LiLine, ExchangeRowText(read.IndexTexts[i], fields, fields.Letters), true);
        LiSamp.push_back(fields.SampleField);
    }

    CkSamp->hide();
    Label6->hide();
    // Samples are offered only for an import whose samples folder is found.
    if (!RestoreMode && FindExchangeSamplesFolder(ImportFolder, ImportFileName)) {
        CkSamp->show();
        Label6->show();
    }
    CdOpen->setToolTip(RestoreMode ? tr2(l, "Restore", "Restaurer") : tr2(l, "Import", "Importer"));
    Picture6->show();
    CdOpen->setEnabled(true);
    CdEfface->setEnabled(true);
    CdSelect->setEnabled(true);
    // Ticks every row and makes row 0 current, which recounts and refills the samples list.
    CdSelect_Click();
    if (!WindowExpanded)
        ImPlus_Click(0);
    FillSampleList();
    return true;
}

void FmImport::ShowLineCount() {
    const DisplayLanguage l = m_main.language();
    // With 12 rows and 5 ticked the label reads "12 lines listed - 5 lines selected" and CdOpen is
    // enabled; with none ticked it is disabled.
    const int selected = TickedCount(*LiLine);
    LbIndic->setText(QString::number(LiLine->count()) + tr2(l, " lines listed", " lignes listées") +
                     QStringLiteral(" - ") + QString::number(selected) +
                     tr2(l, " lines selected", " lignes sélectionnées"));
    CdOpen->setEnabled(selected > 0);
    // The samples list is rebuilt after each count, so it follows the ticks of LiLine.
    FillSampleList();
}

void FmImport::FillSampleList() {
    {
        const QSignalBlocker block(LiIncluS);
        LiIncluS->clear();
    }
    LbIncluS->clear();
    // With CkSamp unticked the list stays empty, and ShowSampleCount is not run.
    if (!CkSamp->isChecked())
        return;
    // Hidden while rows are added, then shown again, since CkSamp is ticked at this point.
    const bool shown = LiIncluS->isVisible();
    LiIncluS->hide();
    std::vector<bool> selected;
    for (int row = 0; row < LiLine->count(); ++row)
        selected.push_back(IsTicked(*LiLine, row));
    // A protected line is not imported: its samples are neither listed nor copied.
    for (const std::string& name :
         SelectedSampleNames(Records, selected, ProtectedIn(m_main.model())))
        AddCheckRow(*LiIncluS, name, true);
    LiIncluS->setVisible(shown || CkSamp->isChecked());
    if (LiIncluS->count() > 0)
        SetCurrentRowQuietly(*LiIncluS, 0);
    ShowSampleCount();
}

void FmImport::ShowSampleCount() {
    // Listed count first, then ticked: 4 listed with 3 ticked reads "4 / 3 samples".
    LbIncluS->setText(QString::number(LiIncluS->count()) + QStringLiteral(" / ") +
                      QString::number(TickedCount(*LiIncluS)) + QStringLiteral(" samples"));
}

void FmImport::SelectLineSample() {
    // Makes the current line's first sample current in LiIncluS; a name not listed, such as that
    // of a protected or unticked line, changes nothing.
    const int row = LiLine->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= LiSamp.size())
        return;
    const QString first = ToQString(FirstSample(LiSamp[static_cast<std::size_t>(row)]));
    for (int i = 0; i < LiIncluS->count(); ++i) {
        if (LiIncluS->item(i)->text() == first) {
            SetCurrentRowQuietly(*LiIncluS, i);
            return;
        }
    }
}

void FmImport::LiLine_Click() {
    ShowLineCount();
    // Play and stop need a current row; the sample is matched only while the samples panel is in
    // use.
    const bool current = LiLine->currentRow() >= 0;
    CdPlay2->setEnabled(current);
    CdStopS2->setEnabled(current);
    if (current && CkSamp->isChecked())
        SelectLineSample();
}

void FmImport::clickLineTick(int row) {
    // A negative row means the changed item was not found in the list.
    if (row < 0)
        return;
    // The row becomes current without a second LiLine_Click from currentRowChanged.
    if (LiLine->currentRow() != row)
        SetCurrentRowQuietly(*LiLine, row);
    LiLine_Click();
}

void FmImport::LiLine_DblClick() {
    TmLine->start();
}

void FmImport::LiLine_GotFocus() {
    PlayFromLines = true;
}

void FmImport::TmLine_Timer() {
    SetTicked(*LiLine, LiLine->currentRow(), true);
    TmLine->stop();
    ShowLineCount();
}

void FmImport::CdSelect_Click() {
    // setFocus gives LiLine the focus, and the filter then sets PlayFromLines.
    LiLine->hide();
    SetAllTicked(*LiLine, true);
    LiLine->show();
    LiLine->setFocus();
    // The first row becomes current, which runs the row's click handler (and the counts).
    if (LiLine->count() > 0) {
        SetCurrentRowQuietly(*LiLine, 0);
        LiLine_Click();
    } else {
        ShowLineCount();
    }
}

void FmImport::CdEfface_Click() {
    LiLine->hide();
    SetAllTicked(*LiLine, false);
    LiLine->show();
    LiLine->setFocus();
    // The first row becomes current, which runs the row's click handler (and the counts).
    if (LiLine->count() > 0) {
        SetCurrentRowQuietly(*LiLine, 0);
        LiLine_Click();
    } else {
        ShowLineCount();
    }
}

void FmImport::setSamplesTicked(bool ticked) {
    // Nothing happens when the box already shows `ticked`, so the handler never runs for no
    // change.
    if (CkSamp->isChecked() == ticked)
        return;
    {
        const QSignalBlocker block(CkSamp);
        CkSamp->setChecked(ticked);
    }
    // The handler is called here directly, with the new state already set.
    CkSamp_Click();
}

void FmImport::CkSamp_Click() {
    const bool ticked = CkSamp->isChecked();
    // Narrowing LiLine makes room for the samples panel at SamplesLeft.
    setLineWidths(ticked ? NarrowLines : WideLines);
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, LiIncluS, LbIncluS})
        w->setVisible(ticked);
    FillSampleList();
}

void FmImport::Label6_Click() {
    setSamplesTicked(!CkSamp->isChecked());
    FillSampleList();
}

void FmImport::LiIncluS_Click() {
    ShowSampleCount();
}

void FmImport::clickSampleTick(int row) {
    if (row < 0)
        return;
    if (LiIncluS->currentRow() != row)
        SetCurrentRowQuietly(*LiIncluS, row);
    LiIncluS_Click();
}

void FmImport::LiIncluS_DblClick() {
    TmSamp->start();
}

void FmImport::LiIncluS_GotFocus() {
    PlayFromLines = false;
}

void FmImport::TmSamp_Timer() {
    SetTicked(*LiIncluS, LiIncluS->currentRow(), true);
    TmSamp->stop();
    ShowSampleCount();
}

void FmImport::CdPlay2_Click() {
    // From LiLine the first sample of the current row's SampleField is played; from LiIncluS the
    // current name. An empty name plays nothing.
    std::string name;
    if (PlayFromLines) {
        const int row = LiLine->currentRow();
        if (row >= 0 && static_cast<std::size_t>(row) < LiSamp.size())
            name = FirstSample(LiSamp[static_cast<std::size_t>(row)]);
    } else if (LiIncluS->currentItem()) {
        name = FromQString(LiIncluS->currentItem()->text());
    }
    if (!name.empty())
        PlaySample(m_main.platform(), m_main.language(), ImportFolders.SamplesFolder(), name);
    (PlayFromLines ? LiLine : LiIncluS)->setFocus();
}

void FmImport::CdStopS2_Click() {
    m_main.platform().StopSample();
    (PlayFromLines ? LiLine : LiIncluS)->setFocus();
}

void FmImport::CdOpen_Click() {
    Platform& platform = m_main.platform();
    const DisplayLanguage l = m_main.language();
    const bool french = l == DisplayLanguage::French;
    LbInfo->clear();
    const std::string letter = FromQString(m_main.letterText());
    // Samples are copied only on an import with CkSamp ticked; a restore never copies them.
    const bool withSamples = !RestoreMode && CkSamp->isChecked();
    std::vector<bool> selected;
    for (int row = 0; row < LiLine->count(); ++row)
        selected.push_back(IsTicked(*LiLine, row));
    SoundTableModel& model = m_main.model();
    const std::function<bool(int)> isProtected = ProtectedIn(model);
    // The protected lines are found before confirmation, so the question can name them.
    const std::vector<int> skipped =
        SkippedProtectedLines(model.LiText, Records, selected, RestoreMode, letter, isProtected);
    // The ticked samples, copied under their names.
    std::vector<std::string> samples;
    if (withSamples) {
        // Only the ticked names in LiIncluS are copied.
        for (int i = 0; i < LiIncluS->count(); ++i)
            if (IsTicked(*LiIncluS, i))
                samples.push_back(FromQString(LiIncluS->item(i)->text()));
        // A name that cannot name a file in the samples folder is refused before anything
        // changes.
        std::vector<std::string> unsafe;
        // Unsafe names stop the import before the question, with nothing copied or changed.
        for (const std::string& name : UnsafeSampleNames(samples))
            unsafe.push_back(Utf8Of(name));
        if (!unsafe.empty()) {
            ShowModelMessage(platform, l, UnsafeSamplesMessage(unsafe, {"Import", "Importer"}));
            return;
        }
    }
    QString text;
    QString title;
    if (RestoreMode) {
        text = tr2(l, "Restore all lines.", "Restaurer toutes les lignes.");
        title = tr2(l, "Restore", "Restaurer");
    } else {
        // With letter "B" the English question reads "Import lines and apply [#B] letter".
        text = french ? QStringLiteral("Importer les lignes et appliquer la lettre [#") +
                            ToQString(letter) + QStringLiteral("]")
                      : QStringLiteral("Import lines and apply [#") + ToQString(letter) +
                            QStringLiteral("] letter");
        title = tr2(l, "Import", "Importer");
        if (withSamples)
            text += QStringLiteral("\r\n\r\n") +
                    tr2(l, "Copy selected Samples Files to",
                        "Copier les Fichiers Samples sélectionnés dans") +
                    QStringLiteral("\r\n") + FolderForMessage(ImportFolders.SamplesFolder());
    }
    if (!skipped.empty()) {
        const TwoLanguageText skippedText = SkippedProtectedLinesText(skipped);
        text += QStringLiteral("\r\n\r\n") + QString::fromStdString(skippedText.In(french));
    }
    // Any answer but Yes leaves the table, the folders and the dialog as they were.
    if (platform.ShowMessage(text, title, MessageIcon::Question, MessageButtons::YesNo) !=
        MessageAnswer::Yes)
        return;

    platform.SetBusyCursor(true);
    // The samples first, all or none: when they cannot all be copied nothing is applied, so the
    // table never names samples that did not arrive.
    std::optional<MessageText> leftover;
    if (withSamples) {
        // The samples folder is looked up again now; when it is not found, an empty ReplaceOutcome
        // takes the place of the copy and is judged by ok() the same way.
        const std::optional<fs::path> from =
            FindExchangeSamplesFolder(ImportFolder, ImportFileName);
        const ReplaceOutcome copied =
            from ? ImportSamples(*from, ImportFolders.SamplesFolder(), samples,
                                 SampleCopyProgress(*LbInfo, french))
                 : ReplaceOutcome{};
        // A failed copy restores the cursor, leaves the table untouched and keeps the dialog open.
        if (!copied.ok()) {
            platform.SetBusyCursor(false);
            LbInfo->clear();
            ShowModelMessage(platform, l,
                             ImportSamplesFailedMessage(
                                 Utf8Of(PathText(ImportFolders.SamplesFolder())), copied));
            return;
        }
        // The message about what was left over waits until the lines are applied.
        leftover = ImportSamplesLeftoverMessage(copied);
    }

    // Only ticked, unprotected records are written; setImportDone follows, and accept closes the
    // dialog as Accepted.
    ApplyExchangeRecords(model.LiText, Records, selected, RestoreMode, letter, isProtected);
    m_main.setImportDone();
    platform.SetBusyCursor(false);
    LbInfo->clear();
    if (leftover)
        ShowModelMessage(platform, l, *leftover);
    accept();
}

void FmImport::CdStop_Click() {
    // Closing this way changes nothing in the table.
    reject();
}

} // namespace bruitel

/*
 * Lists the sound-table lines picked by one of three modes (modified lines, added and modified
 * lines, all lines), each row with a tick, and writes the ticked lines as an exchange (.tox) or
 * backup (.tob) file, optionally copying the samples they name into a folder beside it. Each row
 * of LiLine has a matching entry at the same index in LiIndice (sound id text), LiSamp (sample
 * field) and LiSvLine (saved line): FillLineList pushes one of each per row, and the play and save
 * handlers index them by row. In mode 0 an object panel lists objects from the object table by
 * type, and ticking an object ticks or unticks the lines of its sound ids. Changes made by code
 * block signals and then call the handlers directly, so counts and buttons stay in step.
 */
#include "exchange/FmExport.h"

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

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

constexpr int DialogWidth = 1000;
constexpr int DialogHeight = 600;
constexpr int TitleHeight = 26;
constexpr int ListLeft = 12;
constexpr int ListTop = 186;
constexpr int ListHeight = 330;
// Px turns these into pixels: 12015 / 15 = 801 and 14655 / 15 = 977.
constexpr int NarrowWidth = 12015; // twips, with the object panel
constexpr int WideWidth = 14655;   // twips, without it
// PanelLeft = 12 + 801 + 8 = 821, so PanelWidth = 1000 - 821 - 10 = 169 pixels.
constexpr int PanelLeft = ListLeft + Px(NarrowWidth) + 8;
constexpr int PanelWidth = DialogWidth - PanelLeft - 10;

struct ModeTexts {
    const char* optionEn;
    const char* optionFr;
    const char* headerEn;
    const char* headerFr;
    const char* explainEn;
    const char* explainFr;
};

// Indexed by mode number 0 to 2, which is also the radio button id and the value cast to
// ExportMode when the lines are listed.
const std::array<ModeTexts, 3> Modes = {{
    {"Export only modified lines", "Exporter uniquement les lignes modifiées",
     "      ID    Modified line", "      ID    Ligne modifiée",
     "This option will save in a file only lines with modifications of samples values/names."
     " Useful for exchange with another user. Use Import fucntion from the main window to apply "
     "these lines to the target machine.",
     "Cette option va sauvegarder uniquement les lignes avec des modifications de noms/valeurs "
     "de samples. Utile pour effectuer un échange avec un autre utilisateur. Utilisez la fonction "
     "d'Importation depuis la fenêtre principale pour appliquer les modifications sur "
     "l'ordinateur cible."},
    {"Export added and modified lines", "Exporter les lignes ajoutées et modifiées",
     "      ID    Modified/Added line", "      ID    Ligne Modifiée/Ajoutée",
     "Same as [Export only modified lines] but with also added lines. Even lines with no "
     "modification of samples values/names will be saved if they have the letter of the wad "
     "assigned. Can be used also for exchange with another user.",
     "Identique à [Exporter uniquement les lignes modifiées] mais avec les lignes ajoutées. Même "
     "les lignes sans modifications de noms/valeurs de samples seront sauvegardées si elles "
     "possèdent la lettre du wad en cours. Peut aussi être utilisé pour un échange avec un autre "
     "utilisateur."},
    {"Save all lines", "Sauvegarder toutes les lignes", "      ID    Line", "      ID    Ligne",
     "This option will simply make a backup of your work. Useful if you have multiple wads that "
     "use the same sound line but with different samples name and/or values.",
     "Cette option réalise simplement une sauvegarde de votre travail en cours. Utile si vous "
     "avez plusieurs wads qui utilisent la même ligne de son mais avec différents noms/valeurs de "
     "samples."},
}};

// The chosen name with the kind's extension when it does not already end with it, so that a
// file saved without extension is not read back as the other kind.
QString WithExtension(const QString& path, bool backup) {
    const QString extension = backup ? QStringLiteral(".tob") : QStringLiteral(".tox");
    // For a backup, "work" becomes "work.tob", while "work.TOB" is kept as it is because the test
    // ignores case.
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

} // namespace

FmExport::FmExport(MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_main(main) {
    setObjectName(QStringLiteral("FmExport"));
    setWindowTitle(QStringLiteral("Export/Backup Modificatios"));
    setFixedSize(DialogWidth, DialogHeight);
    const QFont fixed = FixedFont();

    Image1 = MakeTitleImage(*this, DialogWidth, TitleHeight, ToQColor(0x40C0));
    Drag = new TitleDrag(*Image1);
    LbTitRefW = MakeTitleCaption(*Image1, "LbTitRefW", DialogWidth, TitleHeight);
    const QFont bold = LbTitRefW->font();

    Label1 = MakeNamed<QLabel>(this, "Label1", QRect(12, TitleHeight + 8, 360, 20));
    Label1->setFont(bold);
    auto* group = new QButtonGroup(this);
    // Button ids 0 to 2 match the Modes indexes; only a user's click emits clicked, and setMode
    // runs the handler itself.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("OpExport"));
        option->setGeometry(24, TitleHeight + 32 + 24 * i, 360, 22);
        group->addButton(option, i);
        OpExport[static_cast<std::size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this, [this, i] { OpExport_Click(i); });
    }
    Label3 = MakeNamed<QLabel>(this, "Label3", QRect(400, TitleHeight + 8, DialogWidth - 412, 96));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Picture4 = new QFrame(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setGeometry(ListLeft, TitleHeight + 112, 48, 40);
    CdOBJ = MakePictureButton(Picture4, "CdOBJ", CommandGlyph::Objects);
    CdOBJ->setGeometry(2, 2, 44, 36);
    // The object button and the object panel start hidden; OpExport_Click shows them only in mode
    // 0.
    Picture4->hide();

    // The header, list and count start at the wide width; showObjectPanel narrows them when the
    // panel shows.
    Label4 = MakeNamed<QLabel>(this, "Label4", QRect(ListLeft, ListTop - 22, Px(WideWidth), 20));
    Label4->setFont(fixed);
    LiLine = MakeCheckList(this, "LiLine");
    LiLine->setGeometry(ListLeft, ListTop, Px(WideWidth), ListHeight);
    LbIndic = MakeNamed<QLabel>(this, "LbIndic",
                                QRect(ListLeft, ListTop + ListHeight + 4, Px(WideWidth), 20));

    Label5 = MakeNamed<QLabel>(this, "Label5", QRect(PanelLeft, ListTop - 22, PanelWidth, 20));
    CbType = new QComboBox(this);
    CbType->setObjectName(QStringLiteral("CbType"));
    CbType->setFont(fixed);
    CbType->setGeometry(PanelLeft, ListTop, PanelWidth, 24);
    Label6 = MakeNamed<QLabel>(this, "Label6", QRect(PanelLeft, ListTop + 30, PanelWidth, 20));
    LiOBJ = MakeCheckList(this, "LiOBJ");
    LiOBJ->setGeometry(PanelLeft, ListTop + 52, PanelWidth, ListHeight - 52 - 46);
    Picture6 = new QFrame(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setGeometry(PanelLeft, ListTop + ListHeight - 42, PanelWidth, 42);
    CdSelect = MakePictureButton(Picture6, "CdSelect", CommandGlyph::Accept);
    CdSelect->setGeometry(2, 2, 44, 36);
    CdEfface = MakePictureButton(Picture6, "CdEfface", CommandGlyph::EraseObject);
    CdEfface->setGeometry(52, 2, 44, 36);
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, CbType, Label6, LiOBJ, Picture6})
        w->hide();

    const int bottom = DialogHeight - 50;
    CdPlay2 = MakePictureButton(this, "CdPlay2", CommandGlyph::Play);
    CdPlay2->setGeometry(ListLeft, bottom, 40, 32);
    CdPlay2->setEnabled(false);
    CdStopS2 = MakePictureButton(this, "CdStopS2", CommandGlyph::Stop);
    CdStopS2->setGeometry(ListLeft + 44, bottom, 40, 32);
    CdStopS2->setEnabled(false);
    CkSamp = new QCheckBox(this);
    CkSamp->setObjectName(QStringLiteral("CkSamp"));
    CkSamp->setGeometry(ListLeft + 100, bottom + 4, 240, 24);
    CkSamp->hide();
    Label2 = MakeNamed<QLabel>(this, "Label2", QRect(360, bottom + 6, 40, 20));
    Label2->setText(QStringLiteral("INFO"));
    LbInfo = MakeNamed<QLabel>(this, "LbInfo", QRect(404, bottom + 6, 440, 20));
    CdSave = MakePictureButton(this, "CdSave", CommandGlyph::Export);
    CdSave->setGeometry(DialogWidth - 104, bottom, 44, 36);
    CdStop = MakePictureButton(this, "CdStop", CommandGlyph::Close);
    CdStop->setGeometry(DialogWidth - 52, bottom, 44, 36);

    TmLine = new QTimer(this);
    TmLine->setObjectName(QStringLiteral("TmLine"));
    // TmLine_Timer stops the timer on its first timeout, so it fires once, 100 ms after each
    // double click.
    TmLine->setInterval(100);

    connect(LiLine, &QListWidget::currentRowChanged, this, [this](int) { LiLine_Click(); });
    // Code-made tick changes go through helpers that block signals, so this reaches clickLineTick
    // only for a tick the user toggles.
    connect(LiLine, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { clickLineTick(LiLine->row(item)); });
    connect(LiLine, &QListWidget::itemDoubleClicked, this, [this] { LiLine_DblClick(); });
    connect(TmLine, &QTimer::timeout, this, [this] { TmLine_Timer(); });
    // A click on an object runs its handler also when the object is already the current one,
    // so it shows the object's first line again.
    ConnectChoice(LiOBJ, this, [this] { LiOBJ_Click(); });
    connect(LiOBJ, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { clickObjectTick(LiOBJ->row(item)); });
    connect(CbType, &QComboBox::activated, this, [this](int) { CbType_Click(); });
    connect(CdPlay2, &QPushButton::clicked, this, [this] { CdPlay2_Click(); });
    connect(CdStopS2, &QPushButton::clicked, this, [this] { CdStopS2_Click(); });
    connect(CdSave, &QPushButton::clicked, this, [this] { CdSave_Click(); });
    connect(CdStop, &QPushButton::clicked, this, [this] { CdStop_Click(); });
    connect(CdOBJ, &QPushButton::clicked, this, [this] { CdOBJ_Click(); });
    connect(CdSelect, &QPushButton::clicked, this, [this] { CdSelect_Click(); });
    connect(CdEfface, &QPushButton::clicked, this, [this] { CdEfface_Click(); });

    // Form_Load ends with setMode(2), so the list is filled before the dialog is first shown.
    Form_Load();
}

void FmExport::setCaptions() {
    const DisplayLanguage l = m_main.language();
    LbTitRefW->setText(
        tr2(l, "Export/Backup Modifications", "Exporter/Sauvegarder les Modifications"));
    Label1->setText(tr2(l, "Choose what to save", "Choisissez le type de sauvegarde"));
    for (std::size_t i = 0; i < Modes.size(); ++i)
        OpExport[i]->setText(tr2(l, Modes[i].optionEn, Modes[i].optionFr));
    CkSamp->setText(tr2(l, "Include Samples Files", "Inclure les Fichiers Samples"));
    Label5->setText(tr2(l, "Object type", "Type d'objet"));
    Label6->setText(tr2(l, "Object name", "Nom d'objet"));
    CdStop->setToolTip(tr2(l, "Close", "Fermer"));
    CdSave->setToolTip(tr2(l, "Save", "Sauvegarder"));
    CdSelect->setToolTip(tr2(l, "Select all lines", "Selectionner toutes les lignes"));
    CdEfface->setToolTip(tr2(l, "Unselect all lines", "Décocher toutes les lignes"));
    CdOBJ->setToolTip(
        tr2(l, "Show/Hide object selection", "Afficher/Cacher la sélection d'objets"));
    CdPlay2->setToolTip(tr2(l, "Play sample", "Jouer le sample"));
    CdStopS2->setToolTip(tr2(l, "Stop sample", "Stopper le sample"));
    // OpExport_Click replaces this text with the chosen mode's explanation.
    Label3->setText(tr2(l, Modes[2].explainEn, Modes[2].explainFr));
}

void FmExport::Form_Load() {
    Drag->mouseUp();
    setCaptions();
    // The main window's folders are those of Bruitel.par since its start-up.
    ExportFolders = m_main.folders();
    // Checks the "Save all lines" option and fills the list through OpExport_Click.
    setMode(2);
    SetColors(LiLine, m_main.colors()[2]);
    SetColors(LiOBJ, m_main.colors()[3]);
}

bool FmExport::event(QEvent* event) {
    // Each time the dialog becomes the active window it docks beside its button again.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

void FmExport::Form_Activate() {
    m_main.placeBesideButton(*this, MainButton::CdExport, 4, 27);
    LiLine->setFocus();
}

int FmExport::mode() const {
    for (std::size_t i = 0; i < OpExport.size(); ++i)
        if (OpExport[i]->isChecked())
            return static_cast<int>(i);
    // With no option checked, the dialog works as in mode 2.
    return 2;
}

QString FmExport::modeTitle() const {
    return OpExport[static_cast<std::size_t>(mode())]->text();
}

void FmExport::setMode(int index) {
    // An index outside 0 to 2 changes nothing.
    if (index < 0 || index > 2)
        return;
    {
        const QSignalBlocker block(OpExport[static_cast<std::size_t>(index)]);
        OpExport[static_cast<std::size_t>(index)]->setChecked(true);
    }
    // Checking by code does not emit clicked, so the handler is run here once.
    OpExport_Click(index);
}

void FmExport::showObjectPanel(bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, CbType, Label6, LiOBJ, Picture6})
        w->setVisible(shown);
    // With the panel shown, the list narrows from 977 to 801 pixels, leaving room for the panel at
    // x = 821.
    const int width = Px(shown ? NarrowWidth : WideWidth);
    for (QWidget* w : std::initializer_list<QWidget*>{LiLine, Label4, LbIndic})
        w->resize(width, w->height());
}

void FmExport::OpExport_Click(int index) {
    const DisplayLanguage l = m_main.language();
    // The clamp only protects the Modes index; the tests below use the index as given.
    const ModeTexts& texts = Modes[static_cast<std::size_t>(std::clamp(index, 0, 2))];
    Label3->setText(tr2(l, texts.explainEn, texts.explainFr));
    Label4->setText(tr2(l, texts.headerEn, texts.headerFr));
    if (index == 0) {
        Picture4->show();
        CkSamp->show();
        // In mode 0 the panel's visibility follows ObjectPanelShown, the state the object button
        // last left it in.
        showObjectPanel(ObjectPanelShown);
    } else {
        Picture4->hide();
        showObjectPanel(false);
        CkSamp->setVisible(index == 1);
    }
    {
        // Clearing with signals blocked keeps currentRowChanged from running LiLine_Click while
        // the row vectors below are still being cleared.
        const QSignalBlocker block(LiLine);
        LiLine->clear();
    }
    // These vectors are cleared with the list so that list row numbers keep indexing them.
    LiIndice.clear();
    LiSvLine.clear();
    LiSamp.clear();
    FillLineList();
    if (index == 0) {
        // Runs after FillLineList because it reads the sound ids from LiIndice to pick objects.
        LoadObjectsByType();
        if (CbType->count() > 0) {
            {
                const QSignalBlocker block(CbType);
                CbType->setCurrentIndex(0);
            }
            CbType_Click();
        }
        if (LiLine->count() > 0) {
            SetCurrentRowQuietly(*LiLine, 0);
            LiLine_Click();
        }
    }
}

void FmExport::FillLineList() {
    // Hidden while rows are added, and shown again once all are added and sized.
    LiLine->hide();
    const std::vector<ExportRow> rows =
        ListExportRows(m_main.model().LiText, m_main.model().LiOrig,
                       static_cast<ExportMode>(mode()), FromQString(m_main.letterText()));
    for (const ExportRow& row : rows) {
        LiIndice.push_back(std::to_string(row.SoundId));
        // Every listed line starts ticked, so in every mode the whole list is saved unless the
        // user unticks rows.
        AddCheckRow(*LiLine, row.Row, true);
        LiSamp.push_back(row.SampleField);
        LiSvLine.push_back(row.SavedLine);
    }
    // Sized once after every row is added, since SizeRowsAtOnce does not cover rows added later.
    SizeRowsAtOnce(*LiLine);
    ShowLineCount();
    LiLine->show();
    if (LiLine->count() > 0) {
        SetCurrentRowQuietly(*LiLine, 0);
        LiLine_Click();
    }
    LiLine->setFocus();
}

void FmExport::ShowLineCount() {
    const DisplayLanguage l = m_main.language();
    const int listed = LiLine->count();
    const int selected = TickedCount(*LiLine);
    // For example, "120 lines listed", and in mode 0 "120 lines listed - 3 lines selected".
    QString text = QString::number(listed) + tr2(l, " lines listed", " lignes listées");
    if (mode() == 0)
        text += QStringLiteral(" - ") + QString::number(selected) +
                tr2(l, " lines selected", " lignes sélectionnées");
    LbIndic->setText(text);
    // Saving and the object button need at least one ticked line.
    CdSave->setEnabled(selected > 0);
    CdOBJ->setEnabled(selected > 0);
}

void FmExport::LiLine_Click() {
    const int row = LiLine->currentRow();
    if (row < 0) {
        CdPlay2->setEnabled(false);
        CdStopS2->setEnabled(false);
    } else {
        // In modes 1 and 2 every listed line is saved: a row cannot be left unticked.
        if (mode() != 0)
            SetTicked(*LiLine, row, true);
        CdPlay2->setEnabled(true);
        CdStopS2->setEnabled(true);
    }
    ShowLineCount();
}

void FmExport::clickLineTick(int row) {
    if (row < 0)
        return;
    if (LiLine->currentRow() != row)
        SetCurrentRowQuietly(*LiLine, row);
    LiLine_Click();
}

void FmExport::LiLine_DblClick() {
    // The current row is ticked 100 ms later by TmLine_Timer, not inside the double-click signal.
    TmLine->start();
}

void FmExport::TmLine_Timer() {
    // With no current row (-1), SetTicked does nothing.
    SetTicked(*LiLine, LiLine->currentRow(), true);
    TmLine->stop();
    ShowLineCount();
}

void FmExport::CdPlay2_Click() {
    const int row = LiLine->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= LiSamp.size())
        return;
    const std::string& samples = LiSamp[static_cast<std::size_t>(row)];
    // The first sample name is the text before the first blank; for a field such as "abc 12",
    // "abc" is played, and a field without a blank plays nothing.
    const std::size_t blank = samples.find(' ');
    if (blank == std::string::npos)
        return;
    PlaySample(m_main.platform(), m_main.language(), ExportFolders.SamplesFolder(),
               samples.substr(0, blank));
    LiLine->setFocus();
}

void FmExport::CdStopS2_Click() {
    m_main.platform().StopSample();
    LiLine->setFocus();
}

void FmExport::CdSave_Click() {
    Platform& platform = m_main.platform();
    const DisplayLanguage l = m_main.language();
    const bool french = l == DisplayLanguage::French;
    const bool backup = mode() == 2;
    LbInfo->clear();
    // The backups folder is created so that the save dialog can open in it.
    MakeFolder(ExportFolders.BackupsFolder());

    FileDialogRequest request;
    request.title = modeTitle();
    request.filter =
        backup ? tr2(l, "Backup files (*.tob)|*.tob", "Fichiers backup (*.tob)|*.tob")
               : tr2(l, "Exchange files (*.tox)|*.tox", "Fichiers d'échange (*.tox)|*.tox");
    request.initialFolder = PathText(ExportFolders.BackupsFolder());
    request.initialName =
        m_main.wadSelectorText() + (backup ? QStringLiteral(".tob") : QStringLiteral(".tox"));
    request.pathMustExist = true;
    const std::optional<QString> chosen = platform.SaveFile(request);
    // A cancelled dialog or an empty name writes nothing.
    if (!chosen || chosen->isEmpty())
        return;
    const fs::path path = PathFromText(WithExtension(*chosen, backup));
    const fs::path folder = path.parent_path();
    const std::string name = PathUtf8(path.filename()); // as the exchange helpers compare it
    const QString shownName = PathText(path.filename());

    // The existence test compares names as table files write them (Windows-1252 on Windows);
    // a name that cannot be written so is tested as it is (Windows finds it in any case).
    std::optional<fs::path> existing;
    // Filesystem errors from the test go into typeError, so a path that cannot be checked counts
    // as not existing.
    std::error_code typeError;
    if (const std::optional<std::string> tableName = TableNameOf(path))
        existing = FindExisting(folder, *tableName);
    else if (fs::is_regular_file(path, typeError))
        existing = path;
    fs::path target = path;
    if (existing) {
        const QString question = tr2(l, "The file ", "Le fichier ") + shownName +
                                 tr2(l, " already exists.", " existe déjà.") +
                                 QStringLiteral("\n\r") + tr2(l, "Replace it.", "Le remplacer.");
        if (platform.ShowMessage(question, request.title, MessageIcon::Question,
                                 MessageButtons::YesNo) != MessageAnswer::Yes)
            return;
        // The existing file's own path is kept, so replacing it writes over that file rather than
        // creating a second one whose name differs only in case or encoding.
        target = *existing;
    }

    std::vector<ExchangeRecord> records;
    std::vector<std::string> savedLines;
    for (int row = 0; row < LiLine->count(); ++row) {
        if (!IsTicked(*LiLine, row))
            continue;
        const std::size_t r = static_cast<std::size_t>(row);
        // LiIndice holds ids written by std::to_string, so std::stoi reads them back as numbers.
        records.push_back({std::stoi(LiIndice[r]), LiSvLine[r]});
        savedLines.push_back(LiSvLine[r]);
    }
    // On failure the error text is the id of the offending line, shown in the message, and no file
    // has been written.
    const Result<std::string> bytes = FormatExchangeFile(records);
    if (!bytes.ok()) {
        const std::string id = bytes.error();
        ShowModelMessage(platform, l,
                         Exclamation({"The line of sound " + id +
                                          " holds a double quote, a line end or a NUL "
                                          "character and cannot be saved.\n"
                                          "Nothing was written.",
                                      "La ligne du son " + id +
                                          " contient un guillemet, une fin de ligne ou un "
                                          "caractère NUL et ne peut pas être "
                                          "sauvegardée.\nRien n'a été écrit."},
                                     {Utf8Of(request.title), Utf8Of(request.title)}));
        return;
    }

    // Every return after this point first turns the busy cursor off.
    platform.SetBusyCursor(true);
    const Status written = WriteFileAtomic(target, bytes.value());
    if (!written.ok()) {
        platform.SetBusyCursor(false);
        const std::string file = Utf8Of(PathText(target));
        ShowModelMessage(
            platform, l,
            Exclamation({"The file [" + file + "] could not be written.\n" + written.error(),
                         "Le fichier [" + file + "] n'a pas pu être écrit.\n" + written.error()},
                        {Utf8Of(request.title), Utf8Of(request.title)}));
        return;
    }

    // Samples are copied only for the exchange modes; CkSamp is visible only in modes 0 and 1.
    if (CkSamp->isChecked() && !backup) {
        const std::optional<fs::path> found = FindExchangeSamplesFolder(folder, name);
        const fs::path samples =
            found ? *found : folder / PathFromUtf8(ExchangeSamplesFolderName(name));
        const ExportedSamples saved =
            SaveExchangeSamples(ExportFolders.SamplesFolder(), samples, savedLines,
                                SampleCopyProgress(*LbInfo, french));
        // A message appears on failure or when some files were not removed, but only failure keeps
        // the dialog open.
        if (!saved.ok() || !saved.Outcome.NotRemoved.empty()) {
            platform.SetBusyCursor(false);
            LbInfo->clear();
            const std::string title = Utf8Of(request.title);
            ShowModelMessage(platform, l,
                             ExportSamplesMessage(Utf8Of(PathText(target)),
                                                  Utf8Of(PathText(samples)), saved,
                                                  {title, title}));
            if (!saved.ok())
                return;
        }
    }
    platform.SetBusyCursor(false);
    accept();
}

void FmExport::CdStop_Click() {
    reject();
}

// ---- the object panel ----

void FmExport::LoadObjectsByType() {
    {
        const QSignalBlocker blockType(CbType);
        const QSignalBlocker blockObjects(LiOBJ);
        CbType->clear();
        LiOBJ->clear();
    }
    ObjectsByType.clear();
    LiSID.clear();
    // CurrentType counts from 1 into ObjectsByType; 0 means no type is chosen.
    CurrentType = 0;
    std::vector<int> listed;
    for (const std::string& id : LiIndice)
        listed.push_back(std::stoi(id));
    std::string content;
    if (const std::optional<fs::path> table =
            FindExisting(ExportFolders.ProgramFolder, std::string(ObjectTableFileName))) {
        Result<std::string> read = ReadWholeFile(*table);
        if (read.ok())
            content = std::move(read).value();
    }
    ObjectsByType =
        LoadExportObjectsByType(content, listed, m_main.language() == DisplayLanguage::French);
    // The caller selects the first type and then runs CbType_Click itself.
    const QSignalBlocker block(CbType);
    for (const ExportObjectType& type : ObjectsByType)
        CbType->addItem(ToQString(type.Name));
}

void FmExport::CdOBJ_Click() {
    ObjectPanelShown = !ObjectPanelShown;
    showObjectPanel(ObjectPanelShown);
}

void FmExport::CbType_Click() {
    // The first item whose text matches the shown text gives the 1-based type, so of two types
    // with the same name, the first always wins.
    CurrentType = 0;
    const QString shown = CbType->currentText();
    for (int i = 0; i < CbType->count(); ++i) {
        if (CbType->itemText(i) == shown) {
            CurrentType = i + 1;
            break;
        }
    }
    {
        const QSignalBlocker block(LiOBJ);
        LiOBJ->clear();
    }
    LiSID.clear();
    if (CurrentType < 1 || static_cast<std::size_t>(CurrentType) > ObjectsByType.size())
        return;
    LiOBJ->setEnabled(false);
    // The list ends at the first object without a name.
    for (const ExportObject& object :
         ObjectsByType[static_cast<std::size_t>(CurrentType - 1)].Objects) {
        // Stopping rather than skipping keeps each LiOBJ row number equal to its object's index,
        // which LiOBJ_Click relies on.
        if (object.Name.empty())
            break;
        AddCheckRow(*LiOBJ, object.Name, object.Selected);
    }
    LiOBJ->setEnabled(true);
    // No object is current, and ConnectChoice runs the handler even for a click on the current
    // one.
    SetCurrentRowQuietly(*LiOBJ, -1);
}

void FmExport::LiOBJ_Click() {
    const int row = LiOBJ->currentRow();
    if (row < 0 || CurrentType < 1 || static_cast<std::size_t>(CurrentType) > ObjectsByType.size())
        return;
    std::vector<ExportObject>& objects =
        ObjectsByType[static_cast<std::size_t>(CurrentType - 1)].Objects;
    if (static_cast<std::size_t>(row) >= objects.size())
        return;
    ExportObject& object = objects[static_cast<std::size_t>(row)];
    // The object's sound ids as text, compared with the entries of LiIndice.
    LiSID = ObjectSoundIdTexts(object);
    const bool ticked = IsTicked(*LiOBJ, row);
    // A click on an object whose tick did not change only moves to its first listed line and
    // leaves the line ticks alone.
    const bool changed = ticked != object.Selected;
    object.Selected = ticked;
    int first = -1;
    for (const std::string& id : LiSID) {
        const auto found = std::find(LiIndice.begin(), LiIndice.end(), id);
        if (found == LiIndice.end())
            continue;
        const int line = static_cast<int>(found - LiIndice.begin());
        // For example, ticking an object with ids 12 and 40, where only 12 is listed, ticks the
        // line of 12 and makes it current.
        if (changed)
            SetTicked(*LiLine, line, ticked);
        if (first < 0)
            first = line;
    }
    if (first >= 0) {
        SetCurrentRowQuietly(*LiLine, first);
        LiLine_Click();
    }
    LiLine->update();
    if (LiLine->isVisible())
        LiLine->setFocus();
    ShowLineCount();
}

void FmExport::clickObjectTick(int row) {
    if (row < 0)
        return;
    if (LiOBJ->currentRow() != row)
        SetCurrentRowQuietly(*LiOBJ, row);
    LiOBJ_Click();
}

void FmExport::CdSelect_Click() {
    // Both lists are hidden while every row is ticked and shown again afterwards.
    LiOBJ->hide();
    LiLine->hide();
    SetAllTicked(*LiLine, true);
    SetAllTicked(*LiOBJ, true);
    // The stored Selected flags follow the ticks, so a later object click compares against the new
    // state.
    for (ExportObjectType& type : ObjectsByType)
        for (ExportObject& object : type.Objects)
            object.Selected = true;
    LiOBJ->show();
    LiLine->show();
    SetCurrentRowQuietly(*LiOBJ, -1);
    LiLine->setFocus();
    // The first row becomes current, which runs the row's click handler (and the counts).
    if (LiLine->count() > 0) {
        SetCurrentRowQuietly(*LiLine, 0);
        LiLine_Click();
    } else {
        ShowLineCount();
    }
}

void FmExport::CdEfface_Click() {
    LiOBJ->hide();
    LiLine->hide();
    // Unticks every line and object, and their stored flags, just as CdSelect_Click ticks them.
    SetAllTicked(*LiLine, false);
    SetAllTicked(*LiOBJ, false);
    for (ExportObjectType& type : ObjectsByType)
        for (ExportObject& object : type.Objects)
            object.Selected = false;
    LiOBJ->show();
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

} // namespace bruitel

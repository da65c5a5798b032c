/*
 * Builds a frameless dialog that lists the ".wav" files of a chosen folder (Visualize) or only
 * those failing the format test (Check), and plays the selected file. The constructor lays out and
 * wires the controls, then Form_Load resets the state from the main window's samples folder.
 * Visualize or Check arms PendingList and shows the toggle. The armed list runs at once when the
 * dialog is expanded, otherwise when ImPlus_Click expands it. Every run clears the rows, records
 * ListedDir and fills LiCheck and LiSamp in step, so row i names LiSamp[i], which Play resolves
 * against ListedDir.
 */
#include "tools/FmCheck.h"

#include "common/WavCheck.h"
#include "platform/Platform.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/SamplesCheck.h"
#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/FolderText.h"
#include "widgets/Language.h"
#include "widgets/MainWindowLink.h"
#include "widgets/Pictures.h"
#include "widgets/RepaintThrottle.h"
#include "widgets/SamplePlayback.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

// Sizes in pixels (15 twips each): the window 3390 / 9030 twips high, the list area 2595 / 8235.
constexpr int CheckWidth = 620;
// The list area starts at AreaTop, and each area height is 53 pixels less than its dialog height
// (226 - 173, 602 - 549). The controls Picture2 places below 173 (the headings, the list, the
// indicator, Play) are therefore cut off while collapsed and only show when expanded.
constexpr int CollapsedHeight = 226;
constexpr int ExpandedHeight = 602;
constexpr int AreaTop = 30;
constexpr int CollapsedArea = 173;
constexpr int ExpandedArea = 549;
constexpr int TitleHeight = 26;
constexpr ColorValue TitleBack = 0x40C0;
// The indicator's resting colour; each new list or folder puts it back, and IndicatorFoundBack
// replaces it as soon as Check finds a failing file.
constexpr ColorValue IndicatorBack = 0x404040;
constexpr ColorValue IndicatorFoundBack = 0x0000C0;

// The heading LbCheckL shows after Form_Load and for Visualize; Check replaces it with its anomaly
// header.
const QString SamplesTitle = QStringLiteral("                          S A M P L E S");

// The hourglass for the time of a check, back to the default however the check ends.
class BusyPointer {
public:
    explicit BusyPointer(Platform& platform) : m_platform(platform) {
        m_platform.SetBusyCursor(true);
    }
    ~BusyPointer() { m_platform.SetBusyCursor(false); }
    // Copying is deleted so that no second object can clear the busy cursor while the first is
    // still alive.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Platform& m_platform;
};

} // namespace

FmCheck::FmCheck(MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_main(main) {
    setObjectName(QStringLiteral("FmCheck"));
    // The dialog opens collapsed; only expand() and collapse() change its size afterwards.
    setFixedSize(CheckWidth, CollapsedHeight);
    const QFont fixed = FixedFont();

    Image1 = MakeTitleImage(*this, CheckWidth, TitleHeight, ToQColor(TitleBack));
    Drag = new TitleDrag(*Image1);

    LbTitre = MakeTitleCaption(*Image1, "LbTitre", CheckWidth, TitleHeight);
    // Label2 later takes the caption's font.
    const QFont bold = LbTitre->font();

    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    Picture2->setGeometry(4, AreaTop, CheckWidth - 8, CollapsedArea);
    // inner = 620 - 16 = 604 is the width the rows of controls are laid across. For example, LbRep
    // starts at 140 and gets 604 - 140 = 464, and CdStop sits at 604 - 40 = 564.
    const int inner = CheckWidth - 16;

    LbTRep = MakeNamed<QLabel>(Picture2, "LbTRep");
    LbTRep->setGeometry(6, 4, 130, 22);
    LbRep = MakeNamed<QLabel>(Picture2, "LbRep");
    LbRep->setGeometry(140, 4, inner - 140, 22);
    LbRep->setFrameShape(QFrame::Panel);
    LbRep->setFrameShadow(QFrame::Sunken);

    CdChSamp = MakePictureButton(Picture2, "CdChSamp", CommandGlyph::Folder);
    CdChSamp->setGeometry(6, 32, 40, 32);
    CdLireSmp = MakePictureButton(Picture2, "CdLireSmp", CommandGlyph::Search);
    CdLireSmp->setGeometry(56, 32, 40, 32);
    CdLook = MakePictureButton(Picture2, "CdLook", CommandGlyph::CheckSamples);
    CdLook->setGeometry(100, 32, 40, 32);
    CdStop = MakePictureButton(Picture2, "CdStop", CommandGlyph::Close);
    CdStop->setGeometry(inner - 40, 32, 40, 32);

    Label2 = MakeNamed<QLabel>(Picture2, "Label2");
    Label2->setGeometry(6, 70, inner - 6, 18);
    Label2->setText(QStringLiteral("INFO"));
    Label2->setFont(bold);
    LbCheckT = MakeNamed<QLabel>(Picture2, "LbCheckT");
    LbCheckT->setGeometry(6, 88, inner - 6, 58);
    LbCheckT->setWordWrap(true);
    LbCheckT->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // All three buttons are built alike and hidden, but only ImPlus[0] is ever shown or clicked.
    // The other two only carry the collapsed and expanded pictures that collapse() and expand()
    // copy onto it.
    for (std::size_t i = 0; i < ImPlus.size(); ++i) {
        auto* toggle = new QToolButton(Picture2);
        toggle->setObjectName(QStringLiteral("ImPlus"));
        toggle->setAutoRaise(true);
        toggle->setIconSize(QSize(40, 16));
        toggle->setGeometry(6, 148, 44, 20);
        toggle->setCursor(Qt::PointingHandCursor);
        toggle->hide();
        ImPlus[i] = toggle;
    }
    ImPlus[1]->setIcon(ToggleIcon(ToggleKind::TallLayout, false, QSize(40, 16)));
    ImPlus[2]->setIcon(ToggleIcon(ToggleKind::TallLayout, true, QSize(40, 16)));
    // The toggle starts with the collapsed picture, matching the collapsed size set above.
    ImPlus[0]->setIcon(ImPlus[1]->icon());
    connect(ImPlus[0], &QToolButton::clicked, this, [this] { ImPlus_Click(0); });

    LbCheckL = MakeNamed<QLabel>(Picture2, "LbCheckL");
    LbCheckL->setFont(fixed);
    LbCheckL->setGeometry(6, 176, inner - 6, 18);
    LbCheckL2 = MakeNamed<QLabel>(Picture2, "LbCheckL2");
    LbCheckL2->setFont(fixed);
    LbCheckL2->setGeometry(6, 194, inner - 6, 18);
    LiCheck = new QListWidget(Picture2);
    LiCheck->setObjectName(QStringLiteral("LiCheck"));
    LiCheck->setFont(fixed);
    LiCheck->setSelectionMode(QAbstractItemView::SingleSelection);
    LiCheck->setGeometry(4, 214, inner - 2, 232);
    // Arrow keys change the current row too, so they enable Play as a click does. Refills and
    // clears run under a QSignalBlocker, so they never reach LiCheck_Click.
    connect(LiCheck, &QListWidget::currentRowChanged, this, [this](int) { LiCheck_Click(); });

    LbIndic = MakeNamed<QLabel>(Picture2, "LbIndic");
    LbIndic->setGeometry(4, 450, inner - 2, 22);
    LbIndic->setAutoFillBackground(true);
    SetBackColor(LbIndic, ToQColor(IndicatorBack));
    SetTextColor(LbIndic, ToQColor(0xFFFFFF));

    CdPlay = MakePictureButton(Picture2, "CdPlay", CommandGlyph::Play);
    CdPlay->setGeometry(6, 478, 40, 32);
    // Play and Stop stay disabled until a row is current.
    CdPlay->setEnabled(false);
    CdStopS = MakePictureButton(Picture2, "CdStopS", CommandGlyph::Stop);
    CdStopS->setGeometry(50, 478, 40, 32);
    CdStopS->setEnabled(false);
    LbTip1 = MakeNamed<QLabel>(Picture2, "LbTip1");
    LbTip1->setGeometry(100, 476, inner - 100, 40);
    LbTip1->setWordWrap(true);
    // The conversion tip stays hidden until Check finds at least one failing file.
    LbTip1->hide();

    connect(CdChSamp, &QPushButton::clicked, this, [this] { CdChSamp_Click(); });
    connect(CdLireSmp, &QPushButton::clicked, this, [this] { CdLireSmp_Click(); });
    connect(CdLook, &QPushButton::clicked, this, [this] { CdLook_Click(); });
    connect(CdPlay, &QPushButton::clicked, this, [this] { CdPlay_Click(); });
    connect(CdStopS, &QPushButton::clicked, this, [this] { CdStopS_Click(); });
    connect(CdStop, &QPushButton::clicked, this, [this] { CdStop_Click(); });

    // Form_Load runs last because it fills texts and colours into controls that must already
    // exist.
    Form_Load();
}

void FmCheck::Form_Load() {
    m_main.placeBesideButton(*this, MainButton::CdSmpCheck, 4, 27);
    // Resets any drag state, so a reopened dialog does not follow the mouse.
    Drag->mouseUp(); // no drag under way
    Expanded = false;
    // With nothing armed, expanding the dialog shows it without running a list until Visualize or
    // Check is clicked.
    PendingList.clear();

    // The main window's folders are those of Bruitel.par since its start-up.
    CheckDir = m_main.folders().SamplesFolder() / "";
    // Play resolves rows against ListedDir; it starts equal to CheckDir and each list run resets
    // it.
    ListedDir = CheckDir;
    LbRep->setText(PathText(CheckDir));
    LbCheckT->clear();
    LbCheckL->setText(SamplesTitle);

    const DisplayLanguage language = m_main.language();
    LbTitre->setText(tr2(language, "Check/Visualize a Samples Directory",
                         "Contrôler/Visualiser un répertoire Samples"));
    LbIndic->clear();
    LbTRep->setText(tr2(language, "Directory name", "Nom du Répertoire"));
    LbCheckL2->setText(tr2(language, "File name", "Nom du fichier"));
    CdLook->setToolTip(tr2(language, "Check'", "Contrôler"));
    CdLireSmp->setToolTip(tr2(language, "Visualize", "Visualiser"));
    CdChSamp->setToolTip(tr2(language, "Choose directory", "Choisir le répertoire"));
    CdStop->setToolTip(tr2(language, "Close", "Fermer"));
    CdPlay->setToolTip(tr2(language, "Play Sample", "Jouer le Sample"));
    CdStopS->setToolTip(tr2(language, "Stop Sample", "Stopper le Sample"));
    LbTip1->setText(tr2(language,
                        "Run NG_CENTER v1.2.2.7, go to [Tools3] panel, then click on [Audio "
                        "converter] button to convert each wrong sample",
                        "Lancez NG_CENTER v1.2.2.7, allez sur [Tools3] puis cliquez sur [Audio "
                        "converter] pour convertir chaque sample"));

    SetColors(LiCheck, m_main.colors()[2]);
}

void FmCheck::CdChSamp_Click() {
    const DisplayLanguage language = m_main.language();
    FileDialogRequest request;
    request.title =
        tr2(language, "Select a Directory to check", "Selectionner un Répertoire à contrôler");
    request.filter = tr2(language, "WAV file (*.WAV)|*.WAV", "fichier WAV (*.WAV)|*.WAV");
    request.initialFolder = PathText(CheckDir);
    request.initialName = QStringLiteral("temp");
    // The folder must exist; the proposed file name need not.
    request.pathMustExist = false;
    const std::optional<QString> chosen = m_main.platform().OpenFile(request);
    if (!chosen)
        return;
    // The later of the last backslash and the last slash marks the folder end, so either separator
    // works. For example, "C:\Snd\temp" cuts at 6 and keeps "C:\Snd\". With no separator (cut -1),
    // the whole text is taken as the folder.
    const qsizetype cut = std::max(chosen->lastIndexOf(u'\\'), chosen->lastIndexOf(u'/'));
    const QString folder = cut < 0 ? *chosen : chosen->left(cut + 1);
    // Appending an empty element adds a separator only when the text lacks one, as in the cut < 0
    // case.
    CheckDir = PathFromText(folder) / "";
    LbRep->setText(PathText(CheckDir));
    LbCheckT->clear();

    // The rows belong to the folder they were listed from: none is kept, so no row names a
    // file of another folder and Play never looks for one in the new folder.
    clearRows();
    LbIndic->clear();
    SetBackColor(LbIndic, ToQColor(IndicatorBack));
    // Collapsing and hiding the toggle means nothing can expand the dialog again until Visualize
    // or Check is clicked, which re-arms a list for the new folder.
    if (Expanded) {
        collapse();
        ImPlus[0]->hide();
        LbTip1->setText(QString());
        Label2->setText(QStringLiteral("INFO"));
    }
}

void FmCheck::CdLireSmp_Click() {
    const DisplayLanguage language = m_main.language();
    LbCheckT->setText(tr2(
        language,
        "This function simply lists all the samples contained in the selected directory. You "
        "can play each sample by clicking on it, then 'play'. Press 'down'/'up' key to go to the "
        "next/previous sample.",
        "Cette fonction liste simplement les samples contenus dans le répertoire sélectionné. "
        "Vous pouvez jouer chaque sample en cliquant dessus puis sur 'Jouer'. Appuyer sur les "
        "flèches 'bas'/'haut' pour passer au sample suivant/précédent."));
    PendingList = "Visu";
    ImPlus[0]->show();
    // Play and Stop are switched off until LiCheck_Click sees a row chosen again.
    CdPlay->setEnabled(false);
    CdStopS->setEnabled(false);
    Label2->setText(tr2(language, "INFO - VISUALIZE", "INFO - VISUALISER"));
    // When collapsed, the armed list waits for ImPlus_Click to expand the dialog.
    if (Expanded)
        ListSamples();
}

void FmCheck::CdLook_Click() {
    const DisplayLanguage language = m_main.language();
    LbCheckT->setText(
        tr2(language,
            "This tool checks if all the wave files of the selected directory are in the right "
            "format. If the list below is not empty, convert the listed files to the right format "
            "Windows PCM 22050hz 16 bits mono w/o header informations.",
            "Cet outil contôle le format de tous les fichiers wav contenus dans le répertoire "
            "sélectionné. Si la liste ci-dessous n'est pas vide, convertissez chaque fichier listé "
            "au bon format Windows PCM 22050hz 16 bits mono sans informations d'en-tête."));
    PendingList = "Ctrl";
    ImPlus[0]->show();
    CdPlay->setEnabled(false);
    CdStopS->setEnabled(false);
    Label2->setText(tr2(language, "INFO - CHECK", "INFO - CONTROLER"));
    // Check runs at once only if already expanded; otherwise expansion runs it.
    if (Expanded)
        CheckSamples();
}

void FmCheck::ImPlus_Click(int) {
    if (Expanded) {
        collapse();
        return;
    }
    expand();
    // The armed name is copied and cleared before the run. Collapsing and expanding again
    // therefore runs nothing and keeps the last rows.
    const std::string pending = PendingList;
    PendingList.clear();
    if (pending == "Visu")
        ListSamples();
    else if (pending == "Ctrl")
        CheckSamples();
}

void FmCheck::collapse() {
    // Picture2 shrinks before the dialog does; expand() grows them in the same order.
    ImPlus[0]->setIcon(ImPlus[1]->icon());
    Picture2->resize(Picture2->width(), CollapsedArea);
    setFixedSize(CheckWidth, CollapsedHeight);
    Expanded = false;
}

void FmCheck::expand() {
    ImPlus[0]->setIcon(ImPlus[2]->icon());
    Picture2->resize(Picture2->width(), ExpandedArea);
    // Expanded, it reaches further down: the list and its buttons stay on its screen.
    SetFixedSizeOnScreen(*this, {CheckWidth, ExpandedHeight}, m_main.platform());
    Expanded = true;
}

// LiCheck and LiSamp are emptied together so their indexes stay paired. The blocker stops the
// clear's row change from reaching LiCheck_Click, so Play and Stop are disabled here directly.
void FmCheck::clearRows() {
    {
        const QSignalBlocker block(LiCheck);
        LiCheck->clear();
    }
    LiSamp.clear();
    CdPlay->setEnabled(false);
    CdStopS->setEnabled(false);
}

void FmCheck::setIndicator(const QString& text) {
    // Only sets the text; CheckSamples repaints it during its loop through RepaintThrottle.
    LbIndic->setText(text);
}

void FmCheck::ListSamples() {
    const DisplayLanguage language = m_main.language();
    LbCheckL->setText(SamplesTitle);
    LbCheckL2->setText(tr2(language, "File name", "Nom du fichier"));
    clearRows();
    SetBackColor(LbIndic, ToQColor(IndicatorBack));

    // Rows listed now belong to this folder, even if CheckDir changes later.
    ListedDir = CheckDir;
    {
        const QSignalBlocker block(LiCheck);
        // Each name is pushed to LiSamp and LiCheck together, so index i of both names the same
        // file.
        for (const fs::path& name : ListWavFiles(CheckDir)) {
            LiSamp.push_back(name);
            LiCheck->addItem(PathText(name));
        }
    }
    // For example, 12 files give "12 file(s) listed".
    setIndicator(QString::number(LiCheck->count()) +
                 tr2(language, " file(s) listed", " fichier(s) listé(s)"));
    // Visualize lists every file, failing or not, so the conversion tip does not apply.
    LbTip1->hide();
}

void FmCheck::CheckSamples() {
    // The busy cursor lasts until CheckSamples returns, however it leaves.
    const BusyPointer busy(m_main.platform());
    const DisplayLanguage language = m_main.language();
    // AnomalyRow builds its marks in the chosen language.
    const bool french = language == DisplayLanguage::French;
    LbCheckL->setText(tr2(language,
                          "List of wrong samples        ----------- ANOMALIES -----------",
                          "Liste des mauvais samples    ----------- ANOMALIES ------------"));
    LbCheckL2->setText(tr2(language,
                           "File name                    Mono     PCM      22050Khz Header",
                           "Nom fichier                  Mono     PCM      22050Khz En-tête"));
    clearRows();
    SetBackColor(LbIndic, ToQColor(IndicatorBack));

    // One listing of the folder; each file is then opened by the name it was listed under.
    ListedDir = CheckDir;
    // The file under test is repainted at most every 40 ms; the count at the end, when the
    // event loop paints again.
    RepaintThrottle progress;
    for (const fs::path& name : ListWavFiles(CheckDir)) {
        const QString shown = PathText(name);
        setIndicator(tr2(language, "Checking [%1]...", "Contrôle de [%1] en cours...").arg(shown));
        // This call can only paint the text set before it; the "Checking :" text set next waits
        // for a later paint.
        progress.repaint(*LbIndic);
        setIndicator(tr2(language, "Checking : %1", "Contrôle de : %1").arg(shown));
        // A file that cannot be opened or read fails every criterion.
        const WavCheck check = CheckWavFormat(CheckDir / name);
        // A file that passes gets no row and no LiSamp entry.
        if (check.ok())
            continue;
        {
            const QSignalBlocker block(LiCheck);
            LiCheck->addItem(
                QString::fromStdString(AnomalyRow(PathText(name).toStdString(), check, french)));
        }
        // Pushed right after its row, so LiSamp keeps the same index as LiCheck.
        LiSamp.push_back(name);
        // The first failing file turns the indicator to the found colour, and it stays so for the
        // rest of the run.
        SetBackColor(LbIndic, ToQColor(IndicatorFoundBack));
    }
    // The run ends with a summary in the indicator: a count of failing files with the conversion
    // tip, or a no-problem message with the tip hidden.
    if (LiCheck->count() > 0) {
        setIndicator(QString::number(LiCheck->count()) +
                     tr2(language, " file(s) found", " fichier(s) trouvé(s)"));
        LbTip1->show();
    } else {
        setIndicator(tr2(language, "No problem found", "Aucun problème rencontré"));
        LbTip1->hide();
    }
}

void FmCheck::LiCheck_Click() {
    // currentRow is -1 when nothing is selected, for instance after a clear.
    const bool selected = LiCheck->currentRow() >= 0;
    CdPlay->setEnabled(selected);
    CdStopS->setEnabled(selected);
}

void FmCheck::CdPlay_Click() {
    const int row = LiCheck->currentRow();
    // The bounds check skips Play when the row has no LiSamp entry. A name TableNameOf cannot give
    // falls back to an empty string before SampleNameToPlay.
    if (row >= 0 && static_cast<std::size_t>(row) < LiSamp.size())
        PlaySample(m_main.platform(), m_main.language(), ListedDir,
                   SampleNameToPlay(
                       TableNameOf(LiSamp[static_cast<std::size_t>(row)]).value_or(std::string())));
    // Focus goes back to the list so the up/down keys keep stepping through samples.
    LiCheck->setFocus();
}

void FmCheck::CdStopS_Click() {
    // Stops whatever sample the platform is playing; the selection is untouched.
    m_main.platform().StopSample();
    LiCheck->setFocus();
}

void FmCheck::CdStop_Click() {
    // Closes the dialog with an accepted result.
    accept();
}

} // namespace bruitel
